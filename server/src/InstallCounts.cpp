/*
 * Keeps install counts per package in SQLite and answers the HTTP reports that raise them. Load
 * opens the database, prepares two statements that stay in use until Close, and merges in the
 * counts of an older JSON file. A report then goes from the mounted route to Increase, which steps
 * the shared insert statement, while count steps the shared select. The connection and both
 * statements are guarded by one mutex, which the public calls take and the private helpers expect
 * to be held already. Until Load succeeds, reports are refused and counts read as 0.
 */
#include "InstallCounts.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <system_error>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/serialization/AtomicFile.h"

namespace tambrel_server {
namespace {

// 64 << 20 is 67,108,864 bytes, handed to the file read as its limit.
constexpr std::size_t kLargestLegacyFile = 64u << 20;

// Runs at every open; IF NOT EXISTS leaves existing tables and their rows alone.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS installs (package TEXT PRIMARY KEY NOT NULL, count INTEGER NOT NULL) WITHOUT ROWID;"
    // Legacy files already taken over, so that a crash before the rename does not count them twice.
    "CREATE TABLE IF NOT EXISTS imports (file TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;";

/// Resets a statement and its bindings when the call that used it ends.
class StatementUse {
 public:
  // Takes a statement that is already prepared and does not own it: the destructor leaves it ready
  // for its next use, not finalized.
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    // The reset ends the statement's run, so a select that stopped at a row no longer holds its
    // read open. It keeps the bindings, which is why they are cleared separately.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_;
};

// SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so text must stay alive and
// unchanged until the statement is reset and unbound, or finalized.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

/// The counts of a legacy file, or false with a reason.
bool ReadLegacyCounts(const std::filesystem::path& file, std::map<std::string, std::int64_t>* counts,
                      std::string* error) {
  std::string reason;
  const auto bytes = engine::AtomicFile::Read(file, kLargestLegacyFile, &reason);
  if (!bytes) {
    *error = "cannot read " + file.string() + ": " + reason;
    return false;
  }
  // With exceptions off, malformed text gives a discarded value, which the object check below
  // turns away as well.
  const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!json.is_object()) {
    *error = file.string() + " is not a JSON object of install counts";
    return false;
  }
  for (const auto& [package, count] : json.items()) {
    // A value such as 3.0 is refused too, since it is parsed as a floating-point number. Entries
    // read before a bad one stay in counts, so the caller must drop the map on false.
    if (!count.is_number_integer()) {
      *error = file.string() + ": the count of " + package + " is not a whole number";
      return false;
    }
    (*counts)[package] = count.get<std::int64_t>();
  }
  return true;
}

}  // namespace

InstallCounts::InstallCounts(Settings settings) : settings_(std::move(settings)) {}

InstallCounts::~InstallCounts() { Close(); }

// Closing first lets Load be called again. After a failure the handle is null once more, which is
// the state Increase and count test for. The helpers must not lock, as the mutex is not recursive.
bool InstallCounts::Load(std::string* error) {
  std::lock_guard lock(mutex_);
  Close();
  if (!Open(error) || !TakeOverLegacyFile(error)) {
    Close();
    return false;
  }
  return true;
}

// Reads the connection's latest error, so call it before any further SQLite call can replace the
// message.
std::string InstallCounts::Failure(const std::string& doing) const {
  return "cannot " + doing + " " + settings_.database.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "no database");
}

// On failure it leaves whatever was opened or prepared in the members; Load then releases it
// through Close.
bool InstallCounts::Open(std::string* error) {
  // NOMUTEX turns off SQLite's own locking of the connection, so each use of it relies on mutex_.
  if (sqlite3_open_v2(settings_.database.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    *error = Failure("open");
    return false;
  }
  sqlite3_busy_timeout(db_, static_cast<int>(settings_.busyWait.count()));
  // Write-ahead logging keeps a report to one short append; FULL syncs it before the answer.
  // A file that is not a database fails here, on its first read, and is left as it is.
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    *error = Failure("open");
    return false;
  }
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    *error = Failure("set up");
    return false;
  }
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&increase_,
       "INSERT INTO installs (package, count) VALUES (?1, ?2) "
       "ON CONFLICT (package) DO UPDATE SET count = count + excluded.count"},
      {&select_, "SELECT count FROM installs WHERE package = ?1"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK) {
      *error = Failure("read");
      return false;
    }
  }
  return true;
}

// Adds the old counts and records the file's name in one transaction, then renames the file. After
// a crash between the two, the next start finds the name in imports, adds nothing and only tries
// the rename again.
bool InstallCounts::TakeOverLegacyFile(std::string* error) {
  const std::filesystem::path& legacy = settings_.legacyFile;
  std::error_code ec;
  if (legacy.empty() || !std::filesystem::exists(legacy, ec)) {
    if (!ec) return true;
    *error = "cannot look for " + legacy.string() + ": " + ec.message();
    return false;
  }
  std::map<std::string, std::int64_t> counts;
  if (!ReadLegacyCounts(legacy, &counts, error)) return false;

  const std::string name = legacy.filename().string();
  sqlite3_stmt* seen = nullptr;
  sqlite3_stmt* mark = nullptr;
  // IMMEDIATE takes the write lock at the start, so no other program can import the same file
  // between the check and the insert.
  bool done = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "SELECT 1 FROM imports WHERE file = ?1", -1, &seen, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "INSERT INTO imports (file) VALUES (?1)", -1, &mark, nullptr) == SQLITE_OK;
  if (done) {
    BindText(seen, 1, name);
    const int found = sqlite3_step(seen);
    done = found == SQLITE_ROW || found == SQLITE_DONE;
    // SQLITE_DONE means no row, so the file has not been imported yet. Counts are added to those
    // present: 5 stored and 3 in the file give 8.
    if (found == SQLITE_DONE) {
      for (const auto& [package, count] : counts) {
        StatementUse use(increase_);
        BindText(increase_, 1, package);
        sqlite3_bind_int64(increase_, 2, count);
        // After one failure, done stays false and the remaining entries are no longer stepped; the
        // transaction is rolled back below.
        done = done && sqlite3_step(increase_) == SQLITE_DONE;
      }
      BindText(mark, 1, name);
      done = done && sqlite3_step(mark) == SQLITE_DONE;
    }
  }
  // Both are finalized before the commit, while name, which they are bound to, still exists.
  // Finalizing a null statement does nothing.
  sqlite3_finalize(seen);
  sqlite3_finalize(mark);
  if (!done || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    *error = Failure("take over " + legacy.string() + " into");
    // The message is built before this call, which would otherwise replace the error it reports.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  std::filesystem::path imported = legacy;
  imported += ".imported";
  std::filesystem::rename(legacy, imported, ec);
  // A failed rename is only logged, because the committed row in imports already prevents a second
  // count.
  if (ec) std::fprintf(stderr, "tambrel-server: %s was taken over but cannot be renamed: %s\n", legacy.c_str(),
                       ec.message().c_str());
  return true;
}

// Finalizes the statements before closing their connection. Nulling the pointers makes a repeated
// call harmless.
void InstallCounts::Close() {
  sqlite3_finalize(increase_);
  sqlite3_finalize(select_);
  increase_ = nullptr;
  select_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool InstallCounts::Increase(const std::string& package, std::string* error) {
  std::lock_guard lock(mutex_);
  if (!db_) {
    *error = "the install counts are not open";
    return false;
  }
  // Declared after the lock, so it is destroyed first and the statement is reset while the mutex
  // is still held.
  StatementUse use(increase_);
  BindText(increase_, 1, package);
  sqlite3_bind_int64(increase_, 2, 1);
  // Outside an explicit transaction the insert commits by itself, so SQLITE_DONE means that the
  // new count is stored.
  if (sqlite3_step(increase_) != SQLITE_DONE) {
    *error = Failure("store a count in");
    return false;
  }
  return true;
}

std::int64_t InstallCounts::count(const std::string& package) const {
  std::lock_guard lock(mutex_);
  if (!db_) return 0;
  StatementUse use(select_);
  BindText(select_, 1, package);
  // The column is read before use resets the statement. A failed step gives 0, just like a package
  // without a row.
  return sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int64(select_, 0) : 0;
}

// The handler captures this, so the object must outlive the server's use of the route.
void InstallCounts::Mount(httplib::Server& http) {
  http.Get("/gamedownload/installcount.php", [this](const httplib::Request& request, httplib::Response& response) {
    // An absent parameter comes back as an empty string, so one check covers both cases.
    const std::string package = request.get_param_value("gamesid");
    if (package.empty()) {
      response.status = 400;
      response.set_content("missing gamesid", "text/plain");
      return;
    }
    std::string error;
    if (!Increase(package, &error)) {
      std::fprintf(stderr, "tambrel-server: install of %s not counted: %s\n", package.c_str(), error.c_str());
      response.status = 500;
      response.set_content("install not counted", "text/plain");
      return;
    }
    response.set_content("OK", "text/plain");
  });
}

}  // namespace tambrel_server
