/*
 * Ties the shipped language table to the source code that asks it for texts. One test checks that
 * the table is whole; another walks the source tree, collects the string literals used as keys and
 * looks each one up in the first language. The scan works on plain text with regular expressions,
 * so a key that is built at run time or held in a variable is not seen. The scan itself is tested
 * on a small code sample.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LanguageTestSupport.h"

namespace {

using language_test::LanguageTest;
using Localization::TextReader;

// One key found in the sources, with its escapes resolved, and the file it came from, relative to
// the root, for the failure message.
struct Literal {
  std::string file;
  std::string text;
};

// Turns a literal as written in source into the text it has at run time. Only n and t get a
// special meaning; any other escaped character stands for itself, so \" becomes a quote. A lone
// backslash at the end is kept.
std::string Unescape(const std::string& raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) {
      const char next = raw[++i];
      out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      out += raw[i];
    }
  }
  return out;
}

// String literals that become language keys: the lookup's argument, the toast text (the toast
// panel translates the whole text) and, in scene builders, an observer's key.
std::vector<std::string> KeysIn(const std::string& source, bool sceneBuilder) {
  // Group 1 is the text between the quotes. A backslash and the character after it are taken as
  // one unit, so an escaped quote does not end the match. The last quote is escaped because a
  // plain one after the parenthesis would close the raw string.
  static const std::string literal = R"(\s*"((?:[^"\\]|\\.)*)\")";
  static const std::regex lookup(R"(\b(?:GetCurrentLanguageText|ShowToast)\()" + literal);
  // The dot or arrow is required, so a local variable named key does not count.
  static const std::regex observerKey(R"((?:\.|->)key\s*=)" + literal);
  std::vector<std::string> keys;
  for (const std::regex* pattern : {&lookup, &observerKey}) {
    if (pattern == &observerKey && !sceneBuilder) continue;
    // The patterns run one after the other, so lookups come first in the result and observer keys
    // after them, whatever their order in the source.
    for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end; ++it) {
      keys.push_back(Unescape((*it)[1].str()));
    }
  }
  return keys;
}

std::vector<Literal> KeysInSourceTree(const std::filesystem::path& root) {
  std::vector<Literal> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // Only files whose first folder below the root is content are scanned for observer keys.
    const bool sceneBuilder = entry.path().lexically_relative(root).begin()->string() == "content";
    for (std::string& key : KeysIn(text.str(), sceneBuilder)) {
      found.push_back({entry.path().lexically_relative(root).string(), std::move(key)});
    }
  }
  return found;
}

TEST(LanguageKeyScan, FindsTheLiteralsThatBecomeKeys) {
  const std::string code = R"(
    label = LanguageHandler::GetCurrentLanguageText("Internet Not Available");
    hub->ShowToast( "Not Having Enough Coins");
    observer->key = "Level Complete";
    title.key="Say \"Hi\"";
    ShowToast(std::to_string(gold) + " Gold Added Successfully");
    const std::string key = "not a key";
  )";
  EXPECT_EQ(KeysIn(code, true), (std::vector<std::string>{"Internet Not Available", "Not Having Enough Coins",
                                                          "Level Complete", "Say \"Hi\""}));
  EXPECT_EQ(KeysIn(code, false), (std::vector<std::string>{"Internet Not Available", "Not Having Enough Coins"}));
}

class ShippedLanguageTable : public LanguageTest {
 protected:
  ShippedLanguageTable() {
    // Unlike MakeReader, this leaves the table that the reader loaded by itself in place.
    reader = engine::GameObject::Create("TextReader")->AddComponent<TextReader>();
  }
  TextReader* reader = nullptr;
};

TEST_F(ShippedLanguageTable, HasEveryLanguageFullyTranslatedWithEnglishFirst) {
  ASSERT_TRUE(reader->multiLanguageTextAsset.has_value());
  ASSERT_GE(TextReader::numberOfLanguages, 6);
  EXPECT_EQ(reader->allLanguages.front().name, "ENGLISH");
  // A short or blank row would have ended the reading early; every row must be whole.
  const std::size_t rows = reader->splitTextsIntoLines.size() - 2;
  for (const auto& language : reader->allLanguages) {
    // Two lines hold no key: the header and the empty piece after the last line feed, so 102 lines
    // mean 100 rows. A repeated key also fails here, since only its first row is kept.
    EXPECT_EQ(language.keyValuePair.size(), rows) << language.name;
    for (const auto& [key, text] : language.keyValuePair) {
      EXPECT_FALSE(text.empty()) << language.name << ": " << key;
      EXPECT_EQ(text.find('\r'), std::string::npos) << language.name << ": " << key;
    }
  }
  for (const auto& [key, text] : reader->allLanguages.front().keyValuePair) EXPECT_EQ(text, key);
}

TEST_F(ShippedLanguageTable, HoldsEveryKeyTheGameAsksFor) {
  const auto& english = reader->allLanguages.at(0).keyValuePair;
  const std::vector<Literal> literals = KeysInSourceTree(TAMBREL_SOURCE_DIR);
  for (const Literal& literal : literals) {
    // Checking one language is enough, because the test above requires the same number of rows in
    // all of them.
    EXPECT_TRUE(english.contains(literal.text)) << '"' << literal.text << "\" in " << literal.file;
  }
}

}  // namespace
