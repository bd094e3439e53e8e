#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/Script.h"
#include "state/StaticClass.h"
#include "support/ScriptRun.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::json;

/// Plays a script of this folder headless, as tambrel-sim does with seed 1, and returns every
/// dump it printed; the failing line, if any, in error.
std::vector<Json> PlayScript(const std::string& file, const std::string& dataDir, std::string& error) {
  std::ifstream in(std::string(TAMBREL_E2E_DIR) + "/" + file);
  std::vector<driver::ScriptCommand> commands;
  if (!in || !driver::ParseScript(in, commands, &error)) return {};
  driver::AppHost host({.dataDir = dataDir, .seed = 1});
  std::ostringstream out;
  driver::Driver d(host, out);
  d.Load(std::move(commands), TAMBREL_E2E_DIR);
  d.PlayHeadless(1.0f / 60.0f);
  error = d.error();
  std::vector<Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
  return dumps;
}

using testing_support::TextNamed;

// Whether the names hold these, in this order (others may come between).
bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
  auto at = names.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, names.end(), w);
    if (at == names.end()) return false;
    ++at;
  }
  return true;
}

TEST(WholeSession, AgePageTutorialAndTwelveLevelsLeaveTheExpectedProgress) {
  StaticClass::ResetProcessFields();
  testing_support::TempDir data;
  std::string error;
  const std::vector<Json> dumps = PlayScript("whole_session.txt", data.path().string(), error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(dumps.size(), 6u);
  StaticClass::ResetProcessFields();

  // The share prompt of the fifth completion waited for the level-up popup to close; the
  // reward-train popup, asked for after it, stands under the device's dialog.
  EXPECT_EQ(dumps[0], (Json{"NativeAlert", "RewardTrainPopup", "RewardPopups", "LevelCompletePage"}));

  // After level 6 the three stored keys have opened three lockers, each paying gold.
  const Json& afterLockers = dumps[1];
  EXPECT_EQ(afterLockers["KeysCollected"], 0);
  EXPECT_EQ(afterLockers["Levels"], 7);

  // A second after the revive video the train runs again, with its revive used up.
  const Json& revived = dumps[2];
  EXPECT_TRUE(revived["startGame"].get<bool>());
  EXPECT_FALSE(revived["inReviveState"].get<bool>());
  EXPECT_FALSE(revived["levelFailed"].get<bool>());

  // The bonus level's page shows the tripled gold of the run, and the toast the two shares
  // added on top of the one paid at once.
  const int runGold = dumps[3]["GoldCount"].get<int>();
  ASSERT_GT(runGold, 0);
  const Json& bonusPage = dumps[4];
  EXPECT_EQ(TextNamed(bonusPage, "LevelValue"), "10") << bonusPage;
  EXPECT_EQ(TextNamed(bonusPage, "Gold"), std::to_string(3 * runGold)) << bonusPage;
  EXPECT_EQ(TextNamed(bonusPage, "ToastText"), std::to_string(2 * runGold) + " Gold Added Successfully") << bonusPage;

  const Json& settings = dumps[5]["settings"];
  const Json& fields = dumps[5]["static"];
  EXPECT_EQ(settings["DOB_popup"], 1);
  EXPECT_EQ(settings["HelpCompleted"], "true");
  // Twelve completions: the stored level raised once each, two level-ups (5 and 10).
  EXPECT_EQ(settings["Levels"], 13);
  EXPECT_EQ(settings["PlayedCount"], 12);
  EXPECT_EQ(settings["ExperienceLevel"], 3);
  EXPECT_LE(settings["KeysCollected"].get<int>(), 3) << "a player holds at most three keys";
  EXPECT_GT(settings["TotalGold"].get<int>(), afterLockers["TotalGold"].get<int>());
  EXPECT_EQ(fields["LevelFailCount"], 12);
  EXPECT_EQ(fields["currentLevelCompleted"], 12);
  EXPECT_EQ(fields["currentLevelPlayedCount"], 0);
  EXPECT_EQ(fields["usedRevive"], false);
  EXPECT_EQ(dumps[5]["gameData"]["mUserDOBYearSaved"], true);
  EXPECT_TRUE(dumps[5]["errors"].empty()) << dumps[5]["errors"];
  EXPECT_TRUE(dumps[5]["missingKeys"].empty()) << dumps[5]["missingKeys"];
  // Back on the run scene's menu: the menu page and nothing over it.
  EXPECT_EQ(dumps[5]["pages"], (Json{"MenuPage"}));

  std::vector<std::string> pages;
  for (const Json& event : dumps[5]["analytics"]["firebase"]) pages.push_back(event["name"].get<std::string>());
  EXPECT_TRUE(InOrder(pages, {"user_dob_page", "tutorial_page_drive", "LC_page_L_2", "LC_page_L_4", "menu_page_play",
                              "LC_page_L_5", "giftbox_page_watchvideo", "LC_page_L_6", "levelup_page_claim",
                              "trainreward_page_ok", "LC_page_L_7", "keysopen_page_nothanks", "LC_page_L_8",
                              "giftbox_page_nothanks", "preLF_page", "preLF_page_watch_video_resume", "LC_page_L_9",
                              "LC_page_L_11", "LC_page_3xreward", "giftbox_page_watchvideo", "levelup_page_claim",
                              "LC_page_L_12", "keysopen_page_nothanks", "LC_page_L_13"}))
      << dumps[5]["analytics"]["firebase"];
}

TEST(WholeSession, MenuGiftsGarageTrainAndARunWithItLeaveTheExpectedProgress) {
  StaticClass::ResetProcessFields();
  testing_support::TempDir data;
  std::string error;
  const std::vector<Json> dumps = PlayScript("menu_and_garage.txt", data.path().string(), error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(dumps.size(), 5u);
  StaticClass::ResetProcessFields();

  // The gift page shows its reward while the total has yet to count up to it.
  EXPECT_EQ(TextNamed(dumps[0], "TextReward"), "200") << dumps[0];
  EXPECT_EQ(TextNamed(dumps[0], "TotalGold"), "6500") << dumps[0];

  // 6000 preset, 500 welcome bonus, 200 for the gift's video.
  const Json& afterGifts = dumps[1];
  EXPECT_EQ(afterGifts["TotalGold"], 6700);
  EXPECT_EQ(afterGifts["WelcomeBonusClaimed"], 1);
  EXPECT_EQ(afterGifts["MenuGiftReady"], "false");

  // In the garage the second train's two-day wait has only begun.
  const std::string timer = TextNamed(dumps[2], "Timer");
  EXPECT_TRUE(std::regex_match(timer, std::regex("47:59:5[0-9]"))) << dumps[2];
  EXPECT_EQ(TextNamed(dumps[2], "TotalGold"), "6700");

  // The fourth train cost 5000; the run it drove paid a little on top.
  EXPECT_EQ(dumps[3]["currentSelectedTrain"], 3);
  const Json& settings = dumps[4]["settings"];
  EXPECT_EQ(settings["LockStatus3"], 1);
  EXPECT_EQ(settings["LockStatus1"], 0) << "browsing past a train does not unlock it";
  EXPECT_EQ(settings["Levels"], 3);
  EXPECT_GE(settings["TotalGold"].get<int>(), 1700);
  EXPECT_LT(settings["TotalGold"].get<int>(), 2700);
  EXPECT_EQ(dumps[4]["static"]["currentSelectedTrain"], 3);
  EXPECT_EQ(dumps[4]["scenes"]["active"], "MenuScene");
  EXPECT_TRUE(dumps[4]["errors"].empty()) << dumps[4]["errors"];
  EXPECT_TRUE(dumps[4]["missingKeys"].empty()) << dumps[4]["missingKeys"];

  std::vector<std::string> pages;
  for (const Json& event : dumps[4]["analytics"]["firebase"]) pages.push_back(event["name"].get<std::string>());
  EXPECT_TRUE(InOrder(pages, {"welcomebonus_page_claim", "menu_page_watchvideo_success", "upgrade_page",
                              "upgrade_page_packs", "packs_page_back", "upgrade_page_buy", "upgrade_page_select",
                              "LC_page_L_3", "LC_page_home", "menu_page"}))
      << dumps[4]["analytics"]["firebase"];
}

TEST(WholeSession, AFirstStartGoesThroughStartUpAndTheLoginPageIntoTheFirstRun) {
  StaticClass::ResetProcessFields();
  testing_support::TempDir data;
  std::string error;
  const std::vector<Json> dumps = PlayScript("first_start.txt", data.path().string(), error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(dumps.size(), 2u);
  StaticClass::ResetProcessFields();

  EXPECT_EQ(dumps[0]["active"], "LoginScene");
  const Json& last = dumps[1];
  EXPECT_EQ(last["scenes"]["active"], "GamePlayScene");
  const Json& settings = last["settings"];
  EXPECT_EQ(settings["LoginPagePassed"], 1);
  EXPECT_FALSE(settings.contains("login_page_authetication_type")) << "a guest login stores no login";
  EXPECT_EQ(settings["CountIncreasedOnInstall"], "Increased");
  EXPECT_EQ(settings["DOB_popup"], 1);
  EXPECT_EQ(last["gameData"]["mUserDOBYearSaved"], true);
  EXPECT_TRUE(last["run"]["startGame"].get<bool>());
  EXPECT_TRUE(last["errors"].empty()) << last["errors"];
  EXPECT_TRUE(last["missingKeys"].empty()) << last["missingKeys"];
}

}  // namespace
