/*
 * Checks the key-value settings store through its public calls and, for the file-backed kind,
 * through the raw files it leaves on disk. The parameterised suite asks the same questions of both
 * kinds; the plain tests cover what only a file can show: reopening, creation on the first write,
 * unusable paths and recovery from damage. A store is destroyed before its file is opened through
 * a second store or its bytes are overwritten, so the inner scopes and reset() calls are part of
 * each scenario.
 */
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "RecordingLog.h"
#include "support/TestSupport.h"

namespace {

using engine::SettingsStore;
using testing_support::TempDir;

// Binary mode keeps the bytes unchanged on every platform, which the byte-for-byte comparisons of
// damaged copies rely on. A file that cannot be opened gives an empty string, so a missing file
// shows up only in the comparison that follows.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Truncation makes the file hold exactly these bytes even if it was longer before. The stream
// closes on return, so the next open sees the whole content.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The same behaviour is asked of the in-memory store and of the one on disk.
class SettingsStoreKinds : public testing::TestWithParam<bool> {
 protected:
  // A fatal failure here keeps gtest from running the test body, so the tests use store_ without
  // checking it again.
  void SetUp() override {
    std::string error;
    store_ = GetParam() ? SettingsStore::Open(dir_.path() / "settings.db", &error) : SettingsStore::OpenInMemory();
    ASSERT_TRUE(store_) << error;
  }

  // Declared before store_ and therefore destroyed after it: the store closes its file while the
  // folder object still exists.
  TempDir dir_;
  std::unique_ptr<SettingsStore> store_;
};

// Bool() yields false and true, so each TEST_P runs twice, and the lambda puts the kind into the
// test's name in place of an index.
INSTANTIATE_TEST_SUITE_P(Store, SettingsStoreKinds, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnDisk" : "InMemory"; });

TEST_P(SettingsStoreKinds, ValuesRoundTripExactly) {
  using namespace std::string_literals;
  // Quotes and SQL text must be stored as data, not run as a statement. The s suffix keeps the
  // embedded NUL: that string has 8 characters, where a plain C string would end after "with".
  const std::string texts[] = {
      "",
      "plain",
      "it's \"quoted\"",
      "'); DROP TABLE settings; --",
      "Zürich – 東京 🚂",
      "with\0nul"s,
      std::string(10000, 'x'),
  };
  for (const auto& text : texts) {
    // Building the key from the text puts the same awkward characters through the key path. The
    // cut at 40 bytes only affects the long text, whose key becomes "key " and 40 x's.
    const std::string key = "key " + text.substr(0, 40);
    store_->SetString(key, text);
    EXPECT_EQ(store_->GetString(key, "default"), text) << key;
    EXPECT_TRUE(store_->HasKey(key));
  }
  // The ends of the int range would expose narrowing on the way in or out. The default 42 is not
  // among the values, so a read that found nothing cannot pass.
  for (int value : {0, -1, 1, INT_MAX, INT_MIN}) {
    store_->SetInt("number", value);
    EXPECT_EQ(store_->GetInt("number", 42), value);
  }
  EXPECT_EQ(store_->GetInt("missing", 7), 7);
  EXPECT_EQ(store_->GetString("missing", "fallback"), "fallback");
  EXPECT_FALSE(store_->HasKey("missing"));
  // This text was stored only behind the "key " prefix, so finding it bare would mean that keys
  // are not compared whole.
  EXPECT_FALSE(store_->HasKey("'); DROP TABLE settings; --"));
}

// The kind is stored with the value and reads do not convert: the text "7" read as a number
// answers the default 3, not 7.
TEST_P(SettingsStoreKinds, ReadOfTheOtherKindAnswersTheDefault) {
  store_->SetInt("level", 5);
  store_->SetString("SoundStatus", "7");
  EXPECT_EQ(store_->GetString("level", "none"), "none");
  EXPECT_EQ(store_->GetInt("SoundStatus", 3), 3);

  // Writing the other kind replaces the value and its kind.
  store_->SetString("level", "six");
  EXPECT_EQ(store_->GetInt("level", -1), -1);
  EXPECT_EQ(store_->GetString("level", ""), "six");
  store_->SetInt("SoundStatus", 1);
  EXPECT_EQ(store_->GetInt("SoundStatus", 0), 1);
  EXPECT_EQ(store_->GetString("SoundStatus", "none"), "none");
}

TEST_P(SettingsStoreKinds, DeleteRemovesOnlyItsKeyAndDeleteAllEmpties) {
  store_->SetInt("b", 2);
  store_->SetString("a", "one");
  store_->SetInt("c", 3);
  store_->DeleteKey("b");
  // Deleting an absent key must leave the rest alone; the count of two below would show otherwise.
  store_->DeleteKey("never stored");
  EXPECT_FALSE(store_->HasKey("b"));
  EXPECT_EQ(store_->GetInt("b", -1), -1);

  const auto all = store_->All();
  // Fatal, because the lines below index two entries.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, "a");
  EXPECT_FALSE(all[0].isInt);
  EXPECT_EQ(all[0].stringValue, "one");
  EXPECT_EQ(all[1].key, "c");
  EXPECT_TRUE(all[1].isInt);
  EXPECT_EQ(all[1].intValue, 3);

  store_->DeleteAll();
  EXPECT_TRUE(store_->All().empty());
  EXPECT_FALSE(store_->HasKey("a"));
  // Emptying must leave a store that still takes values, including a key it held before with the
  // other kind.
  store_->SetInt("a", 9);
  EXPECT_EQ(store_->GetInt("a", 0), 9);
}

TEST(SettingsStoreFile, ReopenKeepsValuesInWriteAheadMode) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    auto store = SettingsStore::Open(file);
    ASSERT_TRUE(store);
    store->SetInt("LevelsUnlocked", 12);
    store->SetString("Train2Timer", "2024-05-01 10:00");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  auto store = SettingsStore::Open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("LevelsUnlocked", 0), 12);
  EXPECT_EQ(store->GetString("Train2Timer", ""), "2024-05-01 10:00");
  EXPECT_FALSE(store->HasKey("gone"));

  // A plain SQLite connection asks for the mode without setting it. Write-ahead mode is recorded
  // in the database file, so a new connection reports what the store left there.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  // The text compared above belongs to the statement, so it is used before this call; and
  // sqlite3_close refuses a connection that still has unfinalized statements.
  sqlite3_finalize(mode);
  sqlite3_close(db);
}

// A start that only reads leaves no file behind and waits for no disk; the file is made with
// the first value stored, and storing a value again writes nothing.
TEST(SettingsStoreFile, TheFileIsMadeWithTheFirstValueStored) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  const auto wal = dir.path() / "settings.db-wal";
  auto store = SettingsStore::Open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("LanguageIndex", 3), 3);
  EXPECT_FALSE(store->HasKey("LanguageIndex"));
  EXPECT_TRUE(store->All().empty());
  // A delete with nothing to remove must not create the file either.
  store->DeleteKey("never stored");
  EXPECT_FALSE(std::filesystem::exists(file));

  store->SetInt("LanguageIndex", 0);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(store->GetInt("LanguageIndex", 3), 0);
  // The log grows when a change is appended, so its size tells whether a write took place. It is
  // measured while the store is open, since closing the last connection normally folds the log
  // into the main file and removes it.
  const auto logged = std::filesystem::file_size(wal);
  store->SetInt("LanguageIndex", 0);
  EXPECT_EQ(std::filesystem::file_size(wal), logged);
  // The text "0" differs in kind from the number 0, so this is a change and must be written.
  store->SetString("LanguageIndex", "0");
  EXPECT_GT(std::filesystem::file_size(wal), logged);

  store.reset();
  store = SettingsStore::Open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("LanguageIndex", ""), "0");
}

TEST(SettingsStoreFile, UnusablePathsAreReportedWithTheReason) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  const std::string foreign = "GameData is not here\n";
  WriteFile(dir.path() / "notes.txt", foreign);
  const struct {
    std::filesystem::path file;
    const char* reason;
  } cases[] = {
      {dir.path() / "no-such-folder" / "settings.db", "does not exist"},
      {dir.path() / "folder", "is a folder"},
      {dir.path() / "notes.txt", "is not a database"},
  };
  // The message must name both the cause and the path, so that a reader of the log can tell which
  // file was meant.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SettingsStore::Open(c.file, &error)) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
  }
  // Somebody else's file is neither changed nor moved.
  EXPECT_EQ(ReadFile(dir.path() / "notes.txt"), foreign);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "notes.txt.damaged"));
}

TEST(SettingsStoreFile, DamagedFileIsKeptAsideAndAFreshStoreMade) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  // Fills and closes a store, overwrites bytes 4096 to 8191 of its file and hands the damaged
  // bytes back for later comparison. They go out by reference because ASSERT macros need a
  // function that returns void; such a failure leaves only the lambda, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  const auto damage = [&](std::string& bytes) {
    {
      auto store = SettingsStore::Open(file);
      ASSERT_TRUE(store);
      // 200 values of 50 characters are 10000 bytes before any overhead, which carries the file
      // past the 8192 bytes the overwrite needs.
      for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(50, 'v'));
    }
    // Scribble over the table's pages, leaving the file header intact.
    bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteFile(file, bytes);
  };

  std::string first;
  ASSERT_NO_FATAL_FAILURE(damage(first));
  // Created after the damage is done, so it records only what the recovering open reports.
  RecordingLog log;
  std::string error;
  auto store = SettingsStore::Open(file, &error);
  ASSERT_TRUE(store) << error;
  EXPECT_TRUE(store->All().empty());
  store->SetInt("fresh", 1);
  EXPECT_EQ(store->GetInt("fresh", 0), 1);
  EXPECT_EQ(ReadFile(dir.path() / "settings.db.damaged"), first);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("settings.db.damaged"), std::string::npos) << log.errors[0];
  store.reset();

  // A second damage does not overwrite the first copy.
  std::string second;
  ASSERT_NO_FATAL_FAILURE(damage(second));
  ASSERT_TRUE(SettingsStore::Open(file));
  EXPECT_EQ(ReadFile(dir.path() / "settings.db.damaged"), first);
  EXPECT_EQ(ReadFile(dir.path() / "settings.db.damaged-2"), second);
}

// A damaged file header makes the file unreadable as a database; behind it the pages still show
// that it was the game's store, so it is kept aside like any other damage, not taken for a
// stranger's file and left to make every later session run from memory.
TEST(SettingsStoreFile, DamagedFileHeaderIsKeptAsideAndAFreshStoreMade) {
  // 100 bytes is the length of SQLite's file header. The second case wipes everything up to byte
  // 4096, so recognising the store cannot depend on anything in that range.
  const struct {
    const char* name;
    std::size_t zeroedBytes;
  } cases[] = {{"file header", 100}, {"first page", 4096}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    {
      auto store = SettingsStore::Open(file);
      ASSERT_TRUE(store);
      store->SetInt("Levels", 7);
    }
    std::string bytes = ReadFile(file);
    // Keeps fill_n inside the string.
    ASSERT_GE(bytes.size(), c.zeroedBytes);
    std::fill_n(bytes.begin(), c.zeroedBytes, '\0');
    WriteFile(file, bytes);

    RecordingLog log;
    std::string error;
    auto store = SettingsStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_FALSE(store->HasKey("Levels"));
    // 8 instead of the earlier 7, so the reads below cannot be satisfied by a value carried over
    // from the damaged file.
    store->SetInt("Levels", 8);
    EXPECT_EQ(store->GetInt("Levels", 0), 8);
    EXPECT_EQ(ReadFile(dir.path() / "settings.db.damaged"), bytes);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("damaged"), std::string::npos) << log.errors[0];
    store.reset();

    // The fresh store is a real file that the next session opens with its values.
    auto reopened = SettingsStore::Open(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Levels", 0), 8);
  }
}

}  // namespace
