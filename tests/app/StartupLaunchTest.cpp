#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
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
#include "state/StaticClass.h"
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

/// The headless program's loop over one script, keeping the app for inspection afterwards.
class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() : host_({.dataDir = data_.path().string(), .seed = 3}) {
    StaticClass::ResetProcessFields();
    const auto& scenes = host_.engine().registeredScenes();
    const bool hasBaseScene =
        std::any_of(scenes.begin(), scenes.end(), [](const engine::SceneDef& s) { return s.name == "BaseScene"; });
    if (!hasBaseScene) {
      host_.engine().RegisterScene(
          {"BaseScene", 1, [] { engine::GameObject::Create("StartUpAdvert")->AddComponent<NextSceneAtOnce>(); }});
    }
    // A start-up advert network that never holds the way into the game.
    Json base = Json::parse(std::ifstream(engine::AssetPath("config/BaseData.txt")));
    base["MenuAds"] = {1};
    base["AdsDelay"]["AdToAdDelay"] = 42;
    std::ofstream(data_.path() / "base.json") << base.dump();
  }
  ~LaunchTest() override { StaticClass::ResetProcessFields(); }

  Json Play(const std::string& script) {
    std::istringstream in(script);
    std::vector<driver::ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(driver::ParseScript(in, commands, &error)) << error;
    std::ostringstream out;
    driver::Driver d(host_, out);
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
  driver::AppHost host_;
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

}  // namespace
