#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The Adjust account's event tokens by event name. Only events the table names are sent to
/// Adjust. The table is configuration: a JSON object {"event name": "token", ...}.
class AdjustTokens {
 public:
  /// The packaged table, relative to the assets folder.
  static constexpr const char* kPackagedFile = "config/AdjustTokens.json";

  /// Reads the table; a token that is not 6 lower-case letters and digits is skipped (logged).
  /// Nothing when the text is not a JSON object.
  static std::optional<AdjustTokens> Parse(std::string_view text);
  static std::optional<AdjustTokens> Load(const std::filesystem::path& file);

  /// The event's token; null when the table does not hold the name.
  const std::string* Find(std::string_view name) const;
  std::size_t size() const { return tokens_.size(); }
  const std::map<std::string, std::string, std::less<>>& all() const { return tokens_; }

 private:
  std::map<std::string, std::string, std::less<>> tokens_;
};
