#include "platform/settings/SqliteSettingsStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";

// Every statement has its bindings and cursor cleared when the call that used it ends, so no
// bound view outlives the caller's string.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would store as NULL.
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A database file is whole pages of at least 512 bytes; the first page holds the 100-byte file
// header and then the header of the schema table's b-tree, whose first byte names its kind.
constexpr std::uintmax_t kSmallestPage = 512;
constexpr std::size_t kFileHeaderSize = 100;

bool IsTablePageKind(unsigned char kind) {
  // Interior and leaf pages of an index or a table b-tree.
  return kind == 0x02 || kind == 0x05 || kind == 0x0A || kind == 0x0D;
}

// A file that starts like a database, or that has a database's shape after a damaged file
// header, but cannot be read as one is a damaged store; anything else is somebody else's file
// and is left alone.
bool LooksLikeDatabase(const std::filesystem::path& file) {
  static constexpr std::array<char, 16> kMagic = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                                  'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::ifstream in(file, std::ios::binary);
  std::array<char, kFileHeaderSize + 1> head{};
  if (!in.read(head.data(), head.size())) return false;
  if (std::equal(kMagic.begin(), kMagic.end(), head.begin())) return true;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size % kSmallestPage != 0) return false;
  // A crash can leave whole blocks zeroed; a b-tree page behind the header tells a damaged
  // header apart from a stranger's file.
  const bool zeroed = std::all_of(head.begin(), head.end(), [](char c) { return c == 0; });
  return zeroed || IsTablePageKind(static_cast<unsigned char>(head[kFileHeaderSize]));
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  auto result = file;
  result += std::string(suffix);
  return result;
}

// Renames the damaged file (and its journal files, so they stay a readable pair) to the first
// free name "<file>.damaged", "<file>.damaged-2", ...; answers the new name, empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  std::filesystem::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
    if (!std::filesystem::exists(target, ec)) break;
  }
  std::filesystem::rename(file, target, ec);
  if (ec) {
    if (error) *error = "cannot move damaged settings file '" + file.string() + "' aside: " + ec.message();
    return {};
  }
  for (const char* side : {"-wal", "-shm"}) {
    const auto from = WithSuffix(file, side);
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(target, side), ec);
  }
  return target;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenFile(const std::filesystem::path& file,
                                                                   std::string* error) {
  std::error_code ec;
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec)) {
    if (error) *error = "cannot open settings file '" + file.string() + "': folder '" + folder.string() + "' does not exist";
    return nullptr;
  }
  if (std::filesystem::is_directory(file, ec)) {
    if (error) *error = "cannot open settings file '" + file.string() + "': it is a folder";
    return nullptr;
  }

  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
  store->name_ = file.string();
  // A first start makes the file with the first value it stores, so that a start that stores
  // nothing writes nothing and waits for no disk. A folder it could not write to is reported
  // now, as an unusable file would be.
  if (!std::filesystem::exists(file, ec) && access(folder.c_str(), W_OK | X_OK) == 0) {
    // Made later, so held by its whole path: the working folder may change meanwhile.
    const auto whole = std::filesystem::absolute(file, ec);
    if (!ec) store->name_ = whole.string();
    return store;
  }
  OpenResult result = store->Connect(store->name_, true, error);
  if (result == OpenResult::Damaged) {
    store->Close();
    const auto moved = MoveAside(file, error);
    if (moved.empty()) return nullptr;
    Debug::LogError("settings file '" + file.string() + "' was damaged; kept it as '" + moved.string() +
                    "' and started a fresh one");
    result = store->Connect(store->name_, true, error);
    if (result == OpenResult::Damaged && error) *error = "fresh settings file '" + file.string() + "' is unreadable";
  }
  if (result != OpenResult::Ok) return nullptr;
  return store;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenMemory(std::string* error) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
  store->name_ = ":memory:";
  if (store->Connect(store->name_, false, error) != OpenResult::Ok) return nullptr;
  return store;
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

SqliteSettingsStore::OpenResult SqliteSettingsStore::Connect(const std::string& target, bool isFile,
                                                             std::string* error) {
  const auto fail = [&](int rc, std::string_view doing) {
    if (isFile && IsDamageCode(rc) && LooksLikeDatabase(target)) return OpenResult::Damaged;
    if (error) {
      if (isFile && IsDamageCode(rc)) {
        *error = "settings file '" + target + "' is not a database";
      } else {
        *error = "cannot open settings file '" + target + "' (" + std::string(doing) + "): " +
                 (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
      }
    }
    Close();
    return OpenResult::Failed;
  };

  std::error_code ec;
  const bool fresh = isFile && !std::filesystem::exists(target, ec);
  int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open");
  sqlite3_extended_result_codes(db_, 1);
  // Another program holding the file briefly (a backup, a second copy of the game) is waited out.
  sqlite3_busy_timeout(db_, 2000);
  // A new file is made without a wait for the disk at each step, and brought to the disk once
  // when made (below), before any value is stored in it.
  if (fresh) {
    rc = sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");
  }

  // The first read of the file happens here, so this is where a foreign or damaged file shows.
  sqlite3_stmt* pragma = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &pragma, nullptr);
  std::string mode;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(pragma);
    if (rc == SQLITE_ROW) {
      mode = ColumnText(pragma, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(pragma);
  if (rc != SQLITE_OK) return fail(rc, "journal mode");
  if (isFile && mode != "wal") {
    // The rollback journal keeps every stored value across a killed process too, only slower.
    Debug::LogError("settings file '" + target + "' cannot use write-ahead logging; using journal mode " + mode);
  }

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  bool intact = false;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      intact = ColumnText(check, 0) == "ok";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_OK) return fail(rc, "integrity check");
  if (!intact) {
    if (isFile && LooksLikeDatabase(target)) return OpenResult::Damaged;
    return fail(SQLITE_CORRUPT, "integrity check");
  }

  rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "create table");
  // In write-ahead mode a commit is whole in the log when the setter returns, so it survives
  // the process being killed without a wait for the disk; the log is brought to the disk at
  // each checkpoint, and only a power cut can take the last values before one. The rollback
  // journal needs full syncing not to be damaged by a power cut.
  rc = sqlite3_exec(db_, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr,
                    nullptr);
  if (rc != SQLITE_OK) return fail(rc, "synchronous");
  // The write-ahead log is only read back over a database file that made it to the disk.
  if (fresh) {
    rc = sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "first write");
  }
  if (!Prepare(error)) {
    Close();
    return OpenResult::Failed;
  }
  return OpenResult::Ok;
}

bool SqliteSettingsStore::Prepare(std::string* error) {
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&select_, "SELECT kind, value FROM settings WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value "
       "WHERE kind IS NOT excluded.kind OR value IS NOT excluded.value"},
      {&delete_, "DELETE FROM settings WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM settings"},
      {&all_, "SELECT key, kind, value FROM settings ORDER BY key"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK) {
      if (error) *error = "settings file '" + name_ + "' has an unexpected layout: " + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

void SqliteSettingsStore::Close() {
  for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_, &deleteAll_, &all_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  if (!db_) return defaultValue;
  StatementUse use(select_);
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(select_, 0) != kKindInt) return defaultValue;
    return static_cast<int>(sqlite3_column_int64(select_, 1));
  }
  if (rc != SQLITE_DONE) Debug::LogError("settings: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(db_));
  return defaultValue;
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  if (!db_) return std::string(defaultValue);
  StatementUse use(select_);
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(select_, 0) != kKindString) return std::string(defaultValue);
    return ColumnText(select_, 1);
  }
  if (rc != SQLITE_DONE) Debug::LogError("settings: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(db_));
  return std::string(defaultValue);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  StatementUse use(select_);
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Debug::LogError("settings: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(db_));
  }
  return rc == SQLITE_ROW;
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  if (!Made()) return;
  StatementUse use(upsert_);
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, kKindInt);
  sqlite3_bind_int64(upsert_, 3, value);
  RunWrite(upsert_, "store", key);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  if (!Made()) return;
  StatementUse use(upsert_);
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, kKindString);
  BindText(upsert_, 3, value);
  RunWrite(upsert_, "store", key);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  // Nothing is stored before the file is made.
  if (!db_) return;
  StatementUse use(delete_);
  BindText(delete_, 1, key);
  RunWrite(delete_, "delete", key);
}

void SqliteSettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  // Nothing is stored before the file is made.
  if (!db_) return;
  StatementUse use(deleteAll_);
  RunWrite(deleteAll_, "delete", "every key");
}

std::vector<SettingEntry> SqliteSettingsStore::All() const {
  std::lock_guard lock(mutex_);
  if (!db_) return {};
  StatementUse use(all_);
  std::vector<SettingEntry> entries;
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    SettingEntry entry;
    entry.key = ColumnText(all_, 0);
    entry.isInt = sqlite3_column_int(all_, 1) == kKindInt;
    if (entry.isInt) {
      entry.intValue = static_cast<int>(sqlite3_column_int64(all_, 2));
    } else {
      entry.stringValue = ColumnText(all_, 2);
    }
    entries.push_back(std::move(entry));
  }
  if (rc != SQLITE_DONE) Debug::LogError(std::string("settings: cannot list the stored values: ") + sqlite3_errmsg(db_));
  return entries;
}

bool SqliteSettingsStore::Made() {
  if (db_) return true;
  std::string error;
  if (Connect(name_, true, &error) == OpenResult::Ok) return true;
  Debug::LogError(error.empty() ? "settings file '" + name_ + "' cannot be made" : error);
  return false;
}

void SqliteSettingsStore::RunWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  // A single statement outside any open transaction commits by itself before step returns.
  if (sqlite3_step(statement) != SQLITE_DONE) {
    Debug::LogError("settings: cannot " + std::string(what) + " '" + std::string(key) + "': " + sqlite3_errmsg(db_));
  }
}

}  // namespace engine
