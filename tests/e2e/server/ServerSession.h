#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace server_session {

using Json = nlohmann::json;

/// What one run of tambrel-sim left: its exit status, the dumps it printed and its log.
struct DeviceRun {
  int status = -1;
  std::vector<Json> dumps;
  std::string log;
  /// The last dump, or an empty object.
  const Json& last() const;
  /// The error lines of the last dump but the play-games sign-in's and the cloud sync's, which
  /// the game writes to the error log whatever the outcome.
  std::vector<std::string> errors() const;
};

/// A session of the game against a real tambrel-server: the fixture starts the server on a port
/// the system picks, with a data folder and a configuration folder of its own, and stops it at
/// the end (killed if it does not stop), whatever the test's outcome. Devices are tambrel-sim
/// runs on the real network, each with its data folder under the session's.
class ServerSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts the server; port 0 lets the system pick one. Waits until it listens.
  void StartServer(int port = 0);
  /// Stops the server with signal and waits for its end; its log stays readable.
  void StopServer(int signal = SIGTERM);
  /// The server's address, "http://127.0.0.1:PORT".
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  /// Plays the session script (a file of this folder, or an absolute path) on the device
  /// whose data folder is named device, and waits for its end.
  DeviceRun Play(const std::string& script, const std::string& device);
  /// Starts the same without waiting; Finish collects the run.
  std::unique_ptr<testing_support::ChildProcess> Start(const std::string& script, const std::string& device);
  static DeviceRun Finish(testing_support::ChildProcess& run);

  std::filesystem::path deviceFolder(const std::string& device) const { return root_.path() / device; }
  const std::filesystem::path& serverData() const { return serverData_; }
  /// The folder the server reads its documents from (the packaged copies at the start).
  const std::filesystem::path& configFolder() const { return config_; }
  /// Has the base document name these start-up adverts (MenuAds, by ADS value).
  void SetStartupAdverts(const Json& adverts);
  /// Makes the server hold every request for a document of the configuration folder
  /// ("BaseData.txt") until ReleaseDocument: the file becomes a pipe that nobody writes, which
  /// the server waits to open.
  void HoldDocument(const std::string& fileName);
  /// Lets the held requests go on (they answer 404) and makes the document a plain file again.
  void ReleaseDocument(const std::string& fileName);
  /// Waits until the server's log shows a request (e.g. "GET /config/common.json 200").
  bool WaitForRequest(const std::string& line) const;
  /// The server's request log so far: "time client METHOD /path status bytes" lines.
  std::string serverLog() const;
  /// Lines of the request log with this method and path, e.g. "GET /time.php".
  std::vector<std::string> Requests(const std::string& methodAndPath) const;
  /// Every event of the collector's file, batch by batch in the order stored.
  std::vector<Json> StoredEvents() const;
  /// A stand-in's data file under the server's data folder, e.g. "social/graph.json".
  Json StandInFile(const std::string& relative) const;
  /// The installs counted for the game's package (read once the server is stopped).
  std::int64_t InstallCount() const;

 private:
  testing_support::TempDir root_;
  std::filesystem::path serverData_;
  std::filesystem::path config_;
  std::unique_ptr<testing_support::ChildProcess> server_;
  int port_ = 0;
  /// How many times the server was started; each start logs to a file of its own.
  int starts_ = 0;
  /// The held documents by file name, with the text they answer when released.
  std::map<std::string, std::string> held_;
};

}  // namespace server_session
