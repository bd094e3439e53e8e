// Start-up of the game against a running tambrel-server: a first start online, and the faults
// a real network brings (the server gone during start-up and back later, a slow document).

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ServerSession.h"

namespace server_session {
namespace {

/// The names of the events each service received, in the order the game recorded them.
std::map<std::string, std::vector<std::string>> NamesByService(const std::vector<Json>& events) {
  std::vector<Json> ordered = events;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Json& a, const Json& b) { return a["seq"] < b["seq"]; });
  std::map<std::string, std::vector<std::string>> names;
  for (const Json& event : ordered) names[event["service"]].push_back(event["name"]);
  return names;
}

std::map<std::string, std::vector<std::string>> NamesByService(const Json& analyticsDump) {
  std::map<std::string, std::vector<std::string>> names;
  for (const auto& [service, events] : analyticsDump.items()) {
    for (const Json& event : events) names[service].push_back(event["name"]);
  }
  return names;
}

using FirstStart = ServerSession;

TEST_F(FirstStart, GoesThroughStartUpAndASocialLoginToTheMenuAndReportsEachEventOnce) {
  // The maker's own advert first, then AdMob's.
  SetStartupAdverts({0, 2});
  testing_support::WriteText(serverData() / "social" / "graph.json",
                             R"({"users": [{"id": "ann", "name": "Ann Weber"}], "friendships": []})");
  StartServer();

  const DeviceRun run = Play("first_start.script", "device");
  ASSERT_EQ(run.status, 0) << run.log;
  const Json& last = run.last();
  EXPECT_EQ(last["scenes"]["active"], "MenuScene");
  EXPECT_TRUE(run.errors().empty()) << last["errors"];

  // Every step of start-up asked the server once.
  for (const char* request : {"GET /generate_204 204", "GET /time.php 200", "GET /config/common.json 200",
                              "GET /config/base.json 200", "GET /gamedownload/installcount.php 200",
                              "GET /files/main/ads/skyferry_ad.jpg 200", "POST /social/oauth/login 200",
                              "GET /social/me 200", "GET /social/me/picture 200", "GET /social/pictures/ann.png 200"}) {
    const std::string route = std::string(request).substr(0, std::string(request).rfind(' '));
    const std::vector<std::string> lines = Requests(route);
    ASSERT_EQ(lines.size(), 1u) << request << "\n" << serverLog();
    EXPECT_NE(lines[0].find(request), std::string::npos) << lines[0];
  }
  EXPECT_TRUE(std::filesystem::exists(deviceFolder("device") / "korvane_ad.jpg"));

  const Json& settings = last["settings"];
  EXPECT_EQ(settings["CountIncreasedOnInstall"], "Increased");
  EXPECT_EQ(settings["login_page_authetication_type"], 1);
  EXPECT_EQ(settings["player_name"], "Ann Weber");
  EXPECT_TRUE(std::filesystem::exists(deviceFolder("device") / "facebook_profile.png"));

  // The collector holds what each service was told, once, in order.
  const std::vector<Json> stored = StoredEvents();
  EXPECT_EQ(NamesByService(stored), NamesByService(last["analytics"]));
  EXPECT_FALSE(stored.empty());

  StopServer();
  EXPECT_EQ(InstallCount(), 1);
}

/// The events of a device's runs as each service received them, one run after the other.
std::map<std::string, std::vector<std::string>> Together(const std::vector<const DeviceRun*>& runs) {
  std::map<std::string, std::vector<std::string>> all;
  for (const DeviceRun* run : runs) {
    for (auto& [service, names] : NamesByService(run->last()["analytics"])) {
      all[service].insert(all[service].end(), names.begin(), names.end());
    }
  }
  return all;
}

using StartUpFaults = ServerSession;

TEST_F(StartUpFaults, AServerGoneDuringStartUpLeavesTheGamePlayingAndItsStatisticsArriveOnceWhenItIsBack) {
  SetStartupAdverts({1});
  HoldDocument("BaseData.txt");
  StartServer();
  const int port = this->port();

  const auto starting = Start("fault_server_gone.script", "device");
  ASSERT_TRUE(WaitForRequest("GET /config/common.json 200"));
  StopServer(SIGKILL);
  const DeviceRun gone = Finish(*starting);
  ASSERT_EQ(gone.status, 0) << gone.log;
  EXPECT_NE(gone.log.find("Configuration download failed"), std::string::npos) << gone.log;
  EXPECT_EQ(gone.last()["settings"]["Levels"], 2) << "the level was played";
  EXPECT_FALSE(gone.last()["settings"].contains("CountIncreasedOnInstall"));
  EXPECT_TRUE(StoredEvents().empty());

  ReleaseDocument("BaseData.txt");
  StartServer(port);
  const DeviceRun back = Play("fault_server_back.script", "device");
  ASSERT_EQ(back.status, 0) << back.log;
  EXPECT_TRUE(back.errors().empty()) << back.last()["errors"];
  EXPECT_EQ(back.last()["settings"]["CountIncreasedOnInstall"], "Increased");
  EXPECT_EQ(NamesByService(StoredEvents()), Together({&gone, &back}));

  StopServer();
  EXPECT_EQ(InstallCount(), 1);
}

TEST_F(StartUpFaults, ADocumentThatIsNeverAnsweredHoldsStartUpOnlyForItsTimeOut) {
  HoldDocument("BaseData.txt");
  StartServer();

  const DeviceRun run = Play("fault_slow_document.script", "device");
  ASSERT_EQ(run.status, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_TRUE(run.dumps[0]["loading"].get<bool>()) << "the loading indicator is up while start-up waits";
  EXPECT_EQ(run.last()["scenes"]["active"], "LoginScene");
  EXPECT_NE(run.log.find("Configuration download failed"), std::string::npos) << run.log;
  // Start-up's time-out, in the game's own seconds: no answer was ever going to come.
  EXPECT_GE(run.last()["clock"]["unscaledTime"].get<double>(), 10.0);
  EXPECT_TRUE(Requests("GET /config/base.json").empty()) << "nothing was answered while the game waited";
}

}  // namespace
}  // namespace server_session
