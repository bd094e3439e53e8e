#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/Script.h"
#include "platform/core/Engine.h"
#include "platform/device/AssetPath.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "services/startup/ServiceAddresses.h"
#include "state/StaticClass.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::json;

/// Stands in for the start-up advert page until the scene set has its own "BaseScene": goes
/// straight on to the hub's next scene.
class NextSceneAtOnce : public engine::Component {
 protected:
  void Start() override {
    if (PluginManager::Instance) engine::SceneManager::LoadScene(PluginManager::Instance->NextScene);
  }
};

using testing_support::LocalTime;

/// The headless program's loop over one script, keeping the app for inspection afterwards. The
/// app is made by the first Play, so that a test can set the environment it starts in.
class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() {
    StaticClass::ResetProcessFields();
    // A start-up advert network that never holds the way into the game.
    WriteBase("base.json", {1});
  }
  ~LaunchTest() override { StaticClass::ResetProcessFields(); }

  /// The packaged base document with these start-up advert networks, as fileName in the data folder.
  void WriteBase(const std::string& fileName, const std::vector<int>& menuAds) {
    Json base = Json::parse(std::ifstream(engine::AssetPath("config/BaseData.txt")));
    base["MenuAds"] = menuAds;
    base["AdsDelay"]["AdToAdDelay"] = 42;
    std::ofstream(data_.path() / fileName) << base.dump();
  }

  driver::AppHost& host() {
    if (host_) return *host_;
    host_.emplace(driver::AppOptions{.dataDir = data_.path().string(), .seed = 3});
    const auto& scenes = host_->engine().registeredScenes();
    const bool hasBaseScene =
        std::any_of(scenes.begin(), scenes.end(), [](const engine::SceneDef& s) { return s.name == "BaseScene"; });
    if (!hasBaseScene) {
      host_->engine().RegisterScene(
          {"BaseScene", 1, [] { engine::GameObject::Create("StartUpAdvert")->AddComponent<NextSceneAtOnce>(); }});
    }
    return *host_;
  }

  Json Play(const std::string& script) {
    std::istringstream in(script);
    std::vector<driver::ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(driver::ParseScript(in, commands, &error)) << error;
    std::ostringstream out;
    driver::Driver d(host(), out);
    d.Load(std::move(commands), data_.path());
    d.PlayHeadless(1.0f / 60.0f);
    EXPECT_EQ(d.error(), "");
    Json last = Json::object();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) last = Json::parse(line);
    return last;
  }

  static float ConfiguredDelay() {
    const ServerDataHandler* holder = ServerDataHandler::Instance;
    return holder && holder->BaseData ? holder->BaseData->AdsDelay.AdToAdDelay : -1.0f;
  }

  testing_support::TempDir data_;
  std::optional<driver::AppHost> host_;
};

TEST_F(LaunchTest, OnlineLaunchReachesTheMenuWithTheServedDocumentAndTheDriverClock) {
  const Json scenes = Play(
      "set HelpCompleted str true\nset LoginPagePassed int 1\nclock 2026-12-31T23:59:50\nonline on\n"
      "config base base.json\nlaunch\nwait 5\ndump scenes\n");
  EXPECT_EQ(scenes["active"], "MenuScene");
  ASSERT_NE(PluginManager::Instance, nullptr);
  EXPECT_TRUE(PluginManager::Instance->isInternetAvailable);
  EXPECT_EQ(ConfiguredDelay(), 42.0f);
  // The time service answers the driver's clock a few frames after launch, to the second.
  const auto served = PluginManager::Instance->currentDateTime;
  EXPECT_GE(served, LocalTime(2026, 12, 31, 23, 59, 50));
  EXPECT_LE(served, LocalTime(2026, 12, 31, 23, 59, 51));
}

// A new player meets the login page, then goes on from the menu to the run scene and its
// tutorial.
TEST_F(LaunchTest, OfflineLaunchOfANewPlayerReachesTheRunOnThePackagedCopiesAndTheDeviceClock) {
  const Json scenes = Play(
      "clock 2026-12-23T10:00:00\nonline off\nlaunch\nawait Login_Guest_Click 10\npress PrivacyPolicyCheckbox\n"
      "press UserAgreementCheckbox\npress Login_Guest_Click\nwait 5\ndump scenes\n");
  EXPECT_EQ(scenes["active"], "GamePlayScene");
  ASSERT_NE(PluginManager::Instance, nullptr);
  EXPECT_FALSE(PluginManager::Instance->isInternetAvailable);
  const auto packaged = ReadBaseData(
      std::string(std::istreambuf_iterator<char>(std::ifstream(engine::AssetPath("config/BaseData.txt")).rdbuf()), {}));
  ASSERT_TRUE(ServerDataHandler::Instance && ServerDataHandler::Instance->BaseData);
  EXPECT_EQ(*ServerDataHandler::Instance->BaseData, packaged);
  const auto clock = PluginManager::Instance->currentDateTime;
  EXPECT_GE(clock, LocalTime(2026, 12, 23, 10, 0, 0));
  EXPECT_LE(clock, LocalTime(2026, 12, 23, 10, 0, 1));
}

TEST_F(LaunchTest, ScriptDocumentsOutlastAnOfflineStartUp) {
  Play("online off\nlaunch\nconfig base base.json\nwait 5\n");
  EXPECT_EQ(ConfiguredDelay(), 42.0f);
}

TEST_F(LaunchTest, SceneLoadedByHandRightAfterLaunchIsKept) {
  const Json scenes = Play("online on\nlaunch\nscene UpgradeScene\nwait 5\ndump scenes\n");
  EXPECT_EQ(scenes["active"], "UpgradeScene");
}

// With the packaged configuration every video button is served: the menu's gift box shows a
// rewarded video once the networks have had a moment to fill.
TEST_F(LaunchTest, ThePackagedConfigurationServesTheMenuGiftBoxAVideo) {
  const Json adverts = Play(
      "online on\nlaunch\nwait 8\nset DOB_popup int 1\nset HelpCompleted str true\nset LoginPagePassed int 1\n"
      "scene MenuScene\nawait WelcomeBonus_Claim_Click 5\npress WelcomeBonus_Claim_Click\nwait 10\n"
      "await Menu_GiftBox_Click 10\npress Menu_GiftBox_Click\nwait 2\ndump adverts\n");
  ASSERT_TRUE(adverts["showing"].is_object()) << adverts.dump();
  EXPECT_EQ(adverts["showing"]["kind"], "video");
}

// The packaged documents name the maker's file host the way the service addresses name the
// server, so pointing the game at another server moves its pictures there too.
TEST_F(LaunchTest, PictureLinksFollowTheServerTheGameIsPointedAt) {
  testing_support::ScopedEnv server(ServiceAddresses::kServerVariable, "http://maker.test:9000");
  WriteBase("korvane-first.json", {0});
  Play("set HelpCompleted str true\nset LoginPagePassed int 1\nonline on\nconfig base korvane-first.json\nlaunch\n"
       "wait 5\n");
  ASSERT_TRUE(ServerDataHandler::Instance && ServerDataHandler::Instance->CommonData);
  const CommonData& common = *ServerDataHandler::Instance->CommonData;
  EXPECT_EQ(common.MenuAd.KorvaneAd.Landscape_Link, "http://maker.test:9000/files/main/ads/skyferry_ad.jpg");
  EXPECT_EQ(common.MiniMoreGames.folderLocation, "http://maker.test:9000/files/allicons/");
  // The start-up advert's picture came from there (the driver plays that server).
  EXPECT_TRUE(std::filesystem::exists(data_.path() / "korvane_ad.jpg"));
}

}  // namespace
