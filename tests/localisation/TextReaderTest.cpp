/*
 * Checks how TextReader turns tab-separated text into languages with their keys and texts. The
 * first row names the languages after a label column, and each later row holds a key followed by
 * one text per language. ReadTable takes the text directly, while LoadTable fetches it from a file
 * in the resource folder. The number of languages, the folder and the Instance pointer are static,
 * so a test that sets the folder also clears it.
 */
#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LanguageTestSupport.h"

namespace {

using language_test::LanguageTest;
using Localization::TextReader;

// Every text of the table as "LANGUAGE:key=text", sorted.
std::vector<std::string> Dump(const TextReader& reader) {
  std::vector<std::string> out;
  for (const auto& language : reader.allLanguages) {
    for (const auto& [key, text] : language.keyValuePair) out.push_back(language.name + ":" + key + "=" + text);
  }
  // Sorting makes the result independent of the map's order, so expected lists must be written
  // sorted too, with DE before EN.
  std::sort(out.begin(), out.end());
  return out;
}

class TextReaderTest : public LanguageTest {};

TEST_F(TextReaderTest, HeaderNamesAreUpperCasedAndTrimmedAndTheLabelColumnIsIgnored) {
  // Trimming removes the spaces around "french" and also the carriage return after "german".
  TextReader& reader = MakeReader("Label\tEnglish\t french \tgerman\r\n");
  ASSERT_EQ(TextReader::numberOfLanguages, 3);
  std::vector<std::string> names;
  for (const auto& language : reader.allLanguages) names.push_back(language.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ENGLISH", "FRENCH", "GERMAN"}));
}

struct ReadCase {
  const char* name;
  const char* text;
  std::vector<std::string> expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TextReaderRows : public TextReaderTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(TextReaderRows, ReadsAsTheRowsSay) {
  EXPECT_EQ(Dump(MakeReader(GetParam().text)), GetParam().expected);
}

// In the short-row case B has only b1: English takes it, German lacks its column and the reading
// stops there, so French gets no B and row C is never read. A row holding just a key does no harm
// when every language already has that key, as the second A shows. A blank line has neither a
// known key nor a text, so it ends the table.
INSTANTIATE_TEST_SUITE_P(
    Table, TextReaderRows,
    ::testing::Values(
        ReadCase{"ColumnsGoToLanguagesInOrderWithEmptyCellsKept",
                 "K\tEn\tDe\nPlay\tPlay\t\nHome\tHome\tStart\n",
                 {"DE:Home=Start", "DE:Play=", "EN:Home=Home", "EN:Play=Play"}},
        ReadCase{"KeysAndTextsAreTakenExactlyAsWritten",
                 "K\tEn\n play \t Play \nplay\tlower\n",
                 {"EN: play = Play ", "EN:play=lower"}},
        ReadCase{"TheFirstRowWithAKeyWins",
                 "K\tEn\tDe\nPlay\tPlay\tSpielen\nPlay\tAgain\tNochmal\n",
                 {"DE:Play=Spielen", "EN:Play=Play"}},
        ReadCase{"AShortRowEndsTheTableAtTheFirstLanguageLackingItsColumn",
                 "K\tEn\tDe\tFr\nA\ta1\ta2\ta3\nB\tb1\nC\tc1\tc2\tc3\n",
                 {"DE:A=a2", "EN:A=a1", "EN:B=b1", "FR:A=a3"}},
        ReadCase{"AShortRowWhoseKeyEveryLanguageHasIsSkipped",
                 "K\tEn\tDe\nA\ta1\ta2\nA\nC\tc1\tc2\n",
                 {"DE:A=a2", "DE:C=c2", "EN:A=a1", "EN:C=c1"}},
        ReadCase{"ABlankLineInTheMiddleEndsTheTable",
                 "K\tEn\nA\ta\n\nB\tb\n",
                 {"EN:A=a"}},
        ReadCase{"ATrailingLineFeedChangesNothing",
                 "K\tEn\nA\ta\n",
                 {"EN:A=a"}},
        ReadCase{"ACarriageReturnStaysOnTheLastColumn",
                 "K\tEn\tDe\r\nA\ta1\ta2\r\n",
                 {"DE:A=a2\r", "EN:A=a1"}},
        ReadCase{"ExtraColumnsBeyondTheLanguagesAreIgnored",
                 "K\tEn\nA\ta\tstray\n",
                 {"EN:A=a"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(TextReaderTest, ReadingAgainReplacesTheEarlierTable) {
  TextReader& reader = MakeReader("K\tEn\tDe\nA\ta1\ta2\n");
  // The new table has fewer languages than the old one, so leftovers of either the columns or the
  // key A would show.
  reader.ReadTable("K\tFr\nB\tb\n");
  EXPECT_EQ(TextReader::numberOfLanguages, 1);
  EXPECT_EQ(Dump(reader), (std::vector<std::string>{"FR:B=b"}));
}

TEST_F(TextReaderTest, LoadsTheNamedResourceFromTheResourceFolder) {
  testing_support::TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is complete before
  // LoadTable reads it.
  std::ofstream(dir / "Words.txt") << "K\tEnglish\nPlay\tPlay\n";
  TextReader::SetResourceFolder(dir.path());
  // Begins with an empty table, so the text found at the end can only come from LoadTable.
  TextReader& reader = MakeReader("");
  // The resource is named without its extension; the file is Words.txt.
  reader.resourceFileName = "Words";
  reader.LoadTable();
  // Cleared before the checks, because a failing ASSERT leaves the test at once and would keep the
  // static folder pointing at a deleted directory.
  TextReader::SetResourceFolder({});
  ASSERT_TRUE(reader.multiLanguageTextAsset.has_value());
  EXPECT_EQ(Dump(reader), (std::vector<std::string>{"ENGLISH:Play=Play"}));
}

TEST_F(TextReaderTest, AMissingResourceLeavesNoTable) {
  testing_support::TempDir dir;
  TextReader::SetResourceFolder(dir.path());
  TextReader& reader = MakeReader();
  // The reader holds the small table at this point, so the checks show that a failed load empties
  // it instead of keeping the old texts.
  reader.LoadTable();
  TextReader::SetResourceFolder({});
  EXPECT_FALSE(reader.multiLanguageTextAsset.has_value());
  EXPECT_EQ(TextReader::numberOfLanguages, 0);
  EXPECT_TRUE(reader.allLanguages.empty());
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("Play"), "");
}

TEST_F(TextReaderTest, TheReaderOutlivesSceneChanges) {
  run.engine().RegisterScene({"MenuScene", 2, [] {}});
  // Nothing here marks the reader as lasting; it has to see to that itself to survive the load.
  MakeReader();
  engine::SceneManager::LoadScene("MenuScene");
  run.Frames(1);
  ASSERT_NE(TextReader::Instance, nullptr);
  EXPECT_EQ(TextReader::Instance->allLanguages.size(), 3u);
}

}  // namespace
