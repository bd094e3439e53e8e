/*
 * Checks that a file-backed settings store saves each change at once and recovers from unreadable
 * files. Tests change values through one store and open a second on the same path, so the results
 * come from disk and not from the first store's memory. Damaged content has to end up in a side
 * file while an empty, working store takes its place.
 */
#include "platform/settings/FileSettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TestSupport.h"

namespace {

using engine::FileSettingsStore;
using testing_support::TempDir;

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as empty.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::unique_ptr<FileSettingsStore> Open(const std::filesystem::path& file) {
  std::string error;
  auto store = FileSettingsStore::OpenFile(file, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

TEST(FileSettingsStore, EveryValueIsInTheFileWhenItsSetterReturns) {
  using namespace std::string_literals;
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  auto store = Open(file);
  // The s suffix keeps the text after the embedded nul, which a plain literal would lose on
  // conversion.
  const std::string texts[] = {"",           "it's \"quoted\"", "Zürich – 東京 🚂", "with\0nul"s, "two\nlines 100%",
                               "\xFF\xFE not UTF-8", std::string(5000, 'x')};
  // Cutting at 20 bytes splits the last character of the Zürich text, so keys too must survive
  // bytes that are not valid UTF-8.
  for (const auto& text : texts) store->SetString("key " + text.substr(0, 20), text);
  for (int value : {0, -1, INT_MAX, INT_MIN}) store->SetInt("number " + std::to_string(value), value);
  store->SetInt("level", 5);
  // The key changes type: the string replaces the integer, and GetInt then answers its default.
  store->SetString("level", "six");
  store->SetInt("gone", 1);
  store->DeleteKey("gone");

  // A second reader while the first is still open: nothing waits for a close.
  auto again = Open(file);
  for (const auto& text : texts) EXPECT_EQ(again->GetString("key " + text.substr(0, 20), "-"), text);
  // The default 7 is not among the stored values, so a missing key would show.
  for (int value : {0, -1, INT_MAX, INT_MIN}) EXPECT_EQ(again->GetInt("number " + std::to_string(value), 7), value);
  EXPECT_EQ(again->GetString("level", ""), "six");
  EXPECT_EQ(again->GetInt("level", -1), -1);
  EXPECT_FALSE(again->HasKey("gone"));
  EXPECT_EQ(again->All().size(), store->All().size());

  store->DeleteAll();
  EXPECT_TRUE(Open(file)->All().empty());
}

TEST(FileSettingsStore, ADamagedFileIsKeptAsideAndAFreshStoreMade) {
  // Even an empty file counts as damaged. The later entries share a first line and then break one
  // entry each, for example with a number too large for 32 bits.
  const std::string damaged[] = {"",
                                 "{\"Levels\": 3}",
                                 "tambrel settings 1\ni Levels three\n",
                                 "tambrel settings 1\ni Levels 99999999999\n",
                                 "tambrel settings 1\ni Levels\n",
                                 "tambrel settings 1\ns Name Bad%G1\n",
                                 "tambrel settings 1\nx Levels 3\n",
                                 "tambrel settings 1\n\ni Levels 3\n"};
  for (const std::string& bytes : damaged) {
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    std::ofstream(file, std::ios::binary) << bytes;
    auto store = Open(file);
    ASSERT_TRUE(store) << bytes;
    EXPECT_TRUE(store->All().empty()) << bytes;
    EXPECT_EQ(ReadFile(dir.path() / "settings.db.damaged"), bytes);
    // The fresh store must also save to the original path, which a new reader confirms.
    store->SetInt("Levels", 4);
    EXPECT_EQ(Open(file)->GetInt("Levels", 0), 4) << bytes;
  }
}

TEST(FileSettingsStore, AFolderThatCannotTakeTheFileIsReported) {
  TempDir dir;
  std::ofstream(dir.path() / "plain") << "a file, not a folder";
  std::string error;
  // The path runs through a plain file, so no folder can exist there to hold the settings.
  EXPECT_FALSE(FileSettingsStore::OpenFile(dir.path() / "plain" / "settings.db", &error));
  EXPECT_NE(error.find("settings.db"), std::string::npos) << error;
}

}  // namespace
