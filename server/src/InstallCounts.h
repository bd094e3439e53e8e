#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace httplib {
class Server;
}

namespace tambrel_server {

/// The maker's download-count service "/gamedownload/installcount.php?gamesid=PKG": counts the
/// installs reported per package in an SQLite database (write-ahead log; every report is on the
/// disk before it is answered). The counts an earlier version kept in a JSON file (package ->
/// count) are taken over once, at the first start that finds them.
class InstallCounts {
 public:
  struct Settings {
    /// The counts' database.
    std::filesystem::path database;
    /// The JSON counts file of earlier versions; renamed "<file>.imported" once taken over.
    std::filesystem::path legacyFile;
    /// How long a report waits for another program holding the database.
    std::chrono::milliseconds busyWait{2000};
  };

  explicit InstallCounts(Settings settings);
  InstallCounts(const InstallCounts&) = delete;
  InstallCounts& operator=(const InstallCounts&) = delete;
  ~InstallCounts();

  /// Opens the database (made when missing) and takes over the legacy file. False with a reason
  /// when either cannot be read; both are then left untouched.
  bool Load(std::string* error);
  /// Counts one install of package. False with a reason, and the count unchanged, when it
  /// cannot be stored.
  bool Increase(const std::string& package, std::string* error);
  /// The count of package; 0 for one never reported, or before Load.
  std::int64_t count(const std::string& package) const;

  /// Answers "OK" only once the report is on disk: the game then stops reporting for good.
  void Mount(httplib::Server& http);

 private:
  bool Open(std::string* error);
  bool TakeOverLegacyFile(std::string* error);
  std::string Failure(const std::string& doing) const;
  void Close();

  const Settings settings_;
  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* increase_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

}  // namespace tambrel_server
