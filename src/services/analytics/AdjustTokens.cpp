/*
 * Reads the table that maps event names to Adjust tokens. Load takes the whole file as text and
 * passes it to Parse, which keeps the valid entries and logs the others. A file that cannot be
 * opened or is not a JSON object gives no table, while one bad entry costs only itself.
 */
#include "services/analytics/AdjustTokens.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {

constexpr std::size_t kTokenLength = 6;

// "abc123" passes; "ABC123" and "abc12" do not.
bool IsToken(const std::string& token) {
  return token.size() == kTokenLength && std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
         });
}

}  // namespace

std::optional<AdjustTokens> AdjustTokens::Parse(std::string_view text) {
  // The false turns exceptions off: malformed or empty text yields a discarded value, which the
  // object check below catches.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    engine::Debug::LogError("The Adjust event-token table is not a JSON object");
    return std::nullopt;
  }
  AdjustTokens table;
  for (const auto& [name, token] : json.items()) {
    // The type is tested first because get<std::string> throws on a number or null.
    if (!token.is_string() || !IsToken(token.get<std::string>())) {
      engine::Debug::LogError("Skipped the Adjust event token of " + name + ": not 6 lower-case letters and digits");
      continue;
    }
    table.tokens_.emplace(name, token.get<std::string>());
  }
  return table;
}

std::optional<AdjustTokens> AdjustTokens::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Debug::LogError("Cannot open the Adjust event-token table " + file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

// The transparent std::less<> lets the map be searched by string_view without building a string.
// The result points into the table and must not outlive its entry.
const std::string* AdjustTokens::Find(std::string_view name) const {
  const auto found = tokens_.find(name);
  return found == tokens_.end() ? nullptr : &found->second;
}
