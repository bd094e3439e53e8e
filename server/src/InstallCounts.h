#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace tambrel_server {

/// The maker's download-count service "/gamedownload/installcount.php?gamesid=PKG": counts the
/// installs reported per package and keeps the counts in one JSON file (package -> count),
/// replaced as a whole on every report so that a crash never leaves half a file.
class InstallCounts {
 public:
  explicit InstallCounts(std::filesystem::path file);

  /// Reads the counts kept by an earlier run; a missing file means none yet. False with a
  /// reason when the file is there but cannot be read as counts (it is then left untouched).
  bool Load(std::string* error);
  /// Counts one install of package and stores the counts. False with a reason, and the count
  /// unchanged, when they cannot be stored.
  bool Increase(const std::string& package, std::string* error);
  std::int64_t count(const std::string& package) const;

  /// Answers "OK" only once the report is on disk: the game then stops reporting for good.
  void Mount(httplib::Server& http);

 private:
  bool Store(const std::map<std::string, std::int64_t>& counts, std::string* error) const;

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, std::int64_t> counts_;
};

}  // namespace tambrel_server
