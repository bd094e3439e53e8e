#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ConfigDocuments.h"
#include "FileHost.h"
#include "InstallCounts.h"
#include "StatisticsCollector.h"
#include "TimeService.h"

namespace tambrel_server {

class GuardedHttpServer;

/// The maker's own services on one HTTP server:
///   GET  /generate_204                     204, empty (connectivity probe)
///   GET  /config/common.json, /config/base.json
///   GET  /time.php                         "dd-mm-yyyy#HH:MM:SS"
///   GET  /gamedownload/installcount.php?gamesid=PKG   "OK"
///   GET  /files/<relative path>
///   POST /collect                          statistics batches
///   GET  /play/<relative path>             the browser game's page, when a page folder is set
class MakerServer {
 public:
  struct Settings {
    /// The server's own state: "installcounts.sqlite" and "statistics.jsonl" with its rotated
    /// files.
    std::filesystem::path data;
    /// Folder of "CommonData.txt" and "BaseData.txt".
    std::filesystem::path config;
    /// Root of the file host.
    std::filesystem::path files;
    /// The built browser page (tambrel.html and its files); empty serves none.
    std::filesystem::path page;
    std::optional<std::string> fixedTime;
    TimeService::Clock clock = [] { return std::chrono::system_clock::now(); };
  };

  static constexpr const char* kInstallCountsFile = "installcounts.sqlite";
  /// Where earlier versions kept the install counts; taken over at start.
  static constexpr const char* kLegacyInstallCountsFile = "installcounts.json";
  static constexpr const char* kStatisticsFile = "statistics.jsonl";
  static constexpr const char* kPageRoute = "/play/";
  static constexpr const char* kPageFile = "tambrel.html";

  explicit MakerServer(Settings settings);

  /// Makes the data folder and reads the state of an earlier run, mending what a crash left
  /// unfinished. False with a reason when that state cannot be read: serving on would
  /// overwrite it.
  bool Load(std::string* error);
  /// Adds every route and its body cap to http; this object must outlive http's serving.
  void Mount(GuardedHttpServer& http);

  const InstallCounts& installCounts() const { return installCounts_; }

 private:
  const Settings settings_;
  ConfigDocuments documents_;
  TimeService time_;
  InstallCounts installCounts_;
  FileHost files_;
  FileHost page_;
  StatisticsCollector statistics_;
};

}  // namespace tambrel_server
