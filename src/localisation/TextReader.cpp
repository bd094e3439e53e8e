/*
 * Loads the language table from a text file and splits it into one key-to-text map per language.
 * Awake publishes the reader, keeps its object across scenes and reads the whole file at once;
 * lookups then reach the maps through the static pointer. Each reading clears the old languages
 * first, so a failed load ends with none.
 */
#include "localisation/TextReader.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace Localization {

int TextReader::numberOfLanguages = 0;
TextReader* TextReader::Instance = nullptr;

namespace {

std::filesystem::path& ConfiguredFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Keeps empty pieces, so the result has one part more than there are separators and is never
// empty: "a,,b" split at the comma gives "a", "" and "b". ReadTable relies on this when it takes
// the front element.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find(separator, begin);
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(begin));
      return parts;
    }
    parts.emplace_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Language names are English words, so ASCII upper-casing is all that is needed; other bytes
// (UTF-8 sequences) pass unchanged.
std::string UpperTrimmed(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // The file is read in binary, so trimming also takes off a carriage return left on the last
  // heading.
  std::size_t first = 0;
  std::size_t last = upper.size();
  while (first < last && IsSpace(upper[first])) ++first;
  while (last > first && IsSpace(upper[last - 1])) --last;
  return upper.substr(first, last - first);
}

}  // namespace

std::filesystem::path TextReader::ResourcePath(const std::string& name) {
  const std::string file = name + ".txt";
  if (!ConfiguredFolder().empty()) return ConfiguredFolder() / file;
  return engine::AssetPath(file);
}

void TextReader::SetResourceFolder(std::filesystem::path folder) { ConfiguredFolder() = std::move(folder); }

void TextReader::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  LoadTable();
}

void TextReader::OnDestroy() {
  // Only the reader still published clears the pointer; a newer one may have replaced it.
  if (Instance == this) Instance = nullptr;
}

void TextReader::LoadTable() {
  const std::filesystem::path file = ResourcePath(resourceFileName);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Debug::LogError("Language table not found: " + file.string());
    multiLanguageTextAsset.reset();
    // Even an empty text gives one line with one column, so this leaves no languages and a count
    // of 0.
    ReadTable("");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  multiLanguageTextAsset = text.str();
  ReadTable(*multiLanguageTextAsset);
}

void TextReader::ReadTable(std::string text) {
  allLangCombinedText = std::move(text);
  allLanguages.clear();
  splitTextsIntoLines = Split(allLangCombinedText, '\n');

  const std::vector<std::string> header = Split(splitTextsIntoLines.front(), '\t');
  // The first header column is a label and not a language: four columns mean three languages.
  numberOfLanguages = static_cast<int>(header.size()) - 1;
  for (int j = 0; j < numberOfLanguages; ++j) {
    allLanguages.push_back(Language{UpperTrimmed(header[static_cast<std::size_t>(j) + 1]), {}});
  }

  for (std::size_t line = 1; line < splitTextsIntoLines.size(); ++line) {
    const std::vector<std::string> columns = Split(splitTextsIntoLines[line], '\t');
    const std::string& key = columns.front();
    for (std::size_t j = 0; j < allLanguages.size(); ++j) {
      auto& texts = allLanguages[j].keyValuePair;
      // A repeated key keeps its first text and is passed over before the column check, so a short
      // row that repeats a key does not end the reading.
      if (texts.contains(key)) continue;
      // A short row ends the whole table here: what was read so far stays usable.
      if (j + 1 >= columns.size()) return;
      texts.emplace(key, columns[j + 1]);
    }
  }
}

}  // namespace Localization
