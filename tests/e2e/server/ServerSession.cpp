/*
 * Runs the game's simulator and its server as child processes and turns what they leave behind,
 * logs, printed dumps and data files, into values a test can check. SetUp gives each test private
 * folders, and StartServer must have read the listening port from the log before a device is
 * started, since the device gets its address from it. Play joins Start and Finish, which a test
 * calls separately when it has to act while the game runs. The request queries all read the joined
 * logs of the session's server starts, so they still answer after a stop or restart.
 */
#include "ServerSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <regex>
#include <sstream>
#include <thread>

#include "InstallCounts.h"
#include "platform/device/Device.h"

namespace server_session {
namespace {

using testing_support::ChildProcess;

// Bounds, not expectations: a device's run ends long before, even on a loaded machine.
constexpr std::chrono::seconds kRunBound{120};
constexpr std::chrono::seconds kStopBound{15};

std::string LogName(int start) { return "server-" + std::to_string(start) + ".log"; }

}  // namespace

// The empty object is static because a reference is returned. Otherwise the reference points into
// dumps and lives only as long as this run.
const Json& DeviceRun::last() const {
  static const Json kEmpty = Json::object();
  return dumps.empty() ? kEmpty : dumps.back();
}

std::vector<std::string> DeviceRun::errors() const {
  std::vector<std::string> lines;
  for (const Json& line : last().value("errors", Json::array())) {
    const std::string text = line;
    const bool byDesign = text.starts_with("Authentication::::") || text.starts_with("Local Data::::") ||
                          text.starts_with("Cloud Data::::");
    if (!byDesign) lines.push_back(text);
  }
  return lines;
}

// The documents are copied so that a test can rewrite or hold them without touching the packaged
// assets.
void ServerSession::SetUp() {
  serverData_ = root_.path() / "server";
  config_ = root_.path() / "config";
  std::filesystem::create_directories(config_);
  for (const char* document : {"CommonData.txt", "BaseData.txt"}) {
    std::filesystem::copy_file(testing_support::AssetsDir() / "config" / document, config_ / document);
  }
}

void ServerSession::TearDown() {
  // A held request would keep the server from stopping.
  while (!held_.empty()) ReleaseDocument(held_.begin()->first);
  // A test may have stopped the server itself, which leaves server_ null.
  if (server_) StopServer(SIGTERM);
  if (HasFailure()) std::cerr << "The server's log:\n" << serverLog();
}

// A failed ASSERT leaves only this function, so the calling test goes on. The log name is new for
// each start, so an earlier server's listening line cannot be matched.
void ServerSession::StartServer(int port) {
  ASSERT_FALSE(server_) << "the session's server runs already";
  const std::filesystem::path log = root_.path() / LogName(++starts_);
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{TAMBREL_SERVER_PROGRAM, "--port", std::to_string(port), "--data", serverData_.string(),
                               "--config", config_.string()},
      log);
  ASSERT_TRUE(server_->started());
  // The program says where it listens once it does; the port is read back from that line.
  const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
  const auto deadline = std::chrono::steady_clock::now() + ChildProcess::kBound;
  // The match points into the text, so the text outlives the loop.
  std::string text;
  std::smatch match;
  for (;;) {
    text = testing_support::ReadText(log);
    if (std::regex_search(text, match, listening)) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the server did not start: " << server_->errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  port_ = std::stoi(match[1].str());
}

// Only SIGTERM has to end in status 0; after SIGKILL the status is ignored. Resetting server_ is
// what allows another StartServer.
void ServerSession::StopServer(int signal) {
  ASSERT_TRUE(server_) << "no server runs";
  server_->Signal(signal);
  const int status = server_->Wait(kStopBound);
  if (signal == SIGTERM) {
    EXPECT_EQ(status, 0) << server_->errors();
  }
  server_.reset();
}

void ServerSession::SetStartupAdverts(const Json& adverts) {
  Json base = Json::parse(testing_support::ReadText(config_ / "BaseData.txt"));
  base["MenuAds"] = adverts;
  testing_support::WriteText(config_ / "BaseData.txt", base.dump(2));
}

void ServerSession::HoldDocument(const std::string& fileName) {
  const std::filesystem::path file = config_ / fileName;
  // The text is kept before the file is removed, because ReleaseDocument writes it back from here.
  held_[fileName] = testing_support::ReadText(file);
  std::filesystem::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0) << file;
}

// TearDown passes a reference to the map's own key as fileName, so the entry is erased last, after
// the final use of the name.
void ServerSession::ReleaseDocument(const std::string& fileName) {
  const auto found = held_.find(fileName);
  ASSERT_NE(found, held_.end()) << fileName << " is not held";
  const std::filesystem::path file = config_ / fileName;
  // The write end opens only while a held request waits on the read end; opening it lets that
  // request go on, to find no plain file and answer 404, long after the game gave up on it.
  for (int tries = 0; tries < 500; ++tries) {
    // With O_NONBLOCK, opening a pipe that has no reader fails at once instead of blocking, which
    // ends the loop. The pauses bound it at about 500 x 10 ms, or 5 seconds.
    const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) break;
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The pipe has to go first, or the text would be written into it instead of a plain file.
  std::filesystem::remove(file);
  testing_support::WriteText(file, found->second);
  held_.erase(found);
}

// The search covers earlier starts too, so a line logged before a restart also satisfies it.
bool ServerSession::WaitForRequest(const std::string& line) const {
  const auto deadline = std::chrono::steady_clock::now() + ChildProcess::kBound;
  while (serverLog().find(line) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string ServerSession::serverLog() const {
  std::string all;
  for (int start = 1; start <= starts_; ++start) all += testing_support::ReadText(root_.path() / LogName(start));
  return all;
}

std::vector<std::string> ServerSession::Requests(const std::string& methodAndPath) const {
  std::vector<std::string> lines;
  std::istringstream log(serverLog());
  for (std::string line; std::getline(log, line);) {
    // The surrounding spaces make the path match whole: "GET /social/me" does not find "GET
    // /social/me/picture".
    if (line.find(" " + methodAndPath + " ") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Runs with the same device name share a data folder, so a later run finds what an earlier one
// saved.
std::unique_ptr<ChildProcess> ServerSession::Start(const std::string& script, const std::string& device) {
  return std::make_unique<ChildProcess>(std::vector<std::string>{
      TAMBREL_SIM_PROGRAM, "--network", "real", "--server", url(), "--data", deviceFolder(device).string(),
      script.starts_with('/') ? script : std::string(TAMBREL_SESSION_DIR) + "/" + script});
}

DeviceRun ServerSession::Finish(ChildProcess& run) {
  DeviceRun result;
  result.status = run.Wait(kRunBound);
  result.log = run.errors();
  std::istringstream lines(run.output());
  for (std::string line; std::getline(lines, line);) {
    // Parsing without exceptions lets output lines that are not JSON be skipped.
    Json dump = Json::parse(line, nullptr, false);
    if (!dump.is_discarded()) result.dumps.push_back(std::move(dump));
  }
  return result;
}

DeviceRun ServerSession::Play(const std::string& script, const std::string& device) {
  const auto run = Start(script, device);
  return Finish(*run);
}

std::vector<Json> ServerSession::StoredEvents() const {
  std::vector<Json> events;
  std::istringstream lines(testing_support::ReadText(serverData_ / "statistics.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    const Json batch = Json::parse(line, nullptr, false);
    // A line that does not parse is no array either, so it is passed over like any other
    // non-batch.
    if (!batch.is_array()) continue;
    for (const Json& event : batch) events.push_back(event);
  }
  return events;
}

// Text that is not JSON gives a discarded value instead of an exception.
Json ServerSession::StandInFile(const std::string& relative) const {
  return Json::parse(testing_support::ReadText(serverData_ / relative), nullptr, false);
}

// Opens the count database directly rather than asking the server. A failed load marks the test as
// failed and returns -1, which cannot pass for a real count.
std::int64_t ServerSession::InstallCount() const {
  tambrel_server::InstallCounts counts(
      {.database = serverData_ / "installcounts.sqlite", .legacyFile = serverData_ / "installcounts.json"});
  std::string error;
  if (!counts.Load(&error)) {
    ADD_FAILURE() << error;
    return -1;
  }
  return counts.count(engine::Device::appIdentifier());
}

}  // namespace server_session
