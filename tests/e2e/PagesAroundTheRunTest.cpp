#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/StaticClass.h"
#include "support/ScriptRun.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::json;

/// The pages around a run as a player meets them, played through the headless driver from a
/// fresh data folder; scripts name their configuration documents relative to this folder.
// One session of a table of cases: its own data folder, the game's process-wide fields reset
// before the app starts.
struct FreshSession {
  struct ResetFields {
    ResetFields() { StaticClass::ResetProcessFields(); }
  } reset;
  testing_support::TempDir data;
  testing_support::ScriptRun run{data.path().string(), 1};
};

class PagesAroundTheRunTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticClass::ResetProcessFields(); }
  void TearDown() override { StaticClass::ResetProcessFields(); }

  std::vector<Json> Play(const std::string& script) {
    testing_support::ScriptRun run(data_.path().string(), 1);
    std::vector<Json> dumps = run.Play(script, TAMBREL_E2E_DIR);
    error_ = run.error();
    return dumps;
  }
  static bool Has(const Json& buttons, const std::string& name) {
    return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
  }

  testing_support::TempDir data_;
  std::string error_;
};

// A player past the tutorial, on the run scene's menu page of a level.
std::string AtLevel(int level, const std::string& before = "online off\nlaunch\n") {
  return before +
         "set DOB_popup int 1\n"
         "set HelpCompleted str true\n"
         "set KeysCollected int 0\n"
         "set WelcomeBonusClaimed int 1\n"
         "set Levels int " + std::to_string(level) + "\n"
         "scene GamePlayScene\n"
         "await MenuStartClick 10\n";
}

// From the run scene's menu page to its level complete page.
const char* const kDriveToCompletion =
    "await MenuStartClick 10\npress MenuStartClick\n"
    "bot on\n"
    "await LevelComplete_Next_Click 200\n";

TEST_F(PagesAroundTheRunTest, ALevelUpIsKeptWhenTheCompletePageIsLeftAtOnce) {
  const struct {
    const char* name;
    const char* leave;
  } ways[] = {
      {"next", "await LevelComplete_Next_Click 10\npress LevelComplete_Next_Click\n"},
      {"home", "await LevelComplete_Home_Click 10\npress LevelComplete_Home_Click\nawait Menu_Start_Click 10\npress Menu_Start_Click\n"},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    FreshSession session;
    testing_support::ScriptRun& run = session.run;
    const std::vector<Json> dumps = run.Play(AtLevel(5) + kDriveToCompletion +
                                             "dump settings\n" + way.leave +
                                             "wait 4\n"
                                             "dump settings\n"
                                             "await ClaimClick 10\npress ClaimClick\n"
                                             "wait 2\n"
                                             "dump settings\n");
    ASSERT_TRUE(run.error().empty()) << run.error();
    ASSERT_EQ(dumps.size(), 3u);
    const int goldAtCompletion = dumps[0]["TotalGold"];
    // Decided as the page opened, before the player left: the level and the gold owed.
    EXPECT_EQ(dumps[1]["ExperienceLevel"], 2);
    EXPECT_EQ(dumps[1]["LevelUpRewardOwed"], 200);
    // The popup came on the next page and paid on the claim, once.
    EXPECT_EQ(dumps[2]["ExperienceLevel"], 2);
    EXPECT_EQ(dumps[2]["LevelUpRewardOwed"], 0);
    EXPECT_EQ(dumps[2]["TotalGold"].get<int>(), goldAtCompletion + 200);
  }
}

// A player who presses Next at once: the gift box due 1 s after the page opened must not open
// over the loading page (its video would pay into a scene that is going), and three keys held
// are offered on the next page instead of being kept out of reach for good.
TEST_F(PagesAroundTheRunTest, TheCompletePagesFollowUpsDoNotOutliveItsNextButton) {
  const char* const nextAtOnce = "wait 0.5\npress LevelComplete_Next_Click\n";
  {
    SCOPED_TRACE("gift box");
    const std::vector<Json> dumps =
        Play(AtLevel(4, "online on\nlaunch\nconfig base adverts-base.json\n") + kDriveToCompletion + nextAtOnce +
             "wait 0.7\ndump buttons\nawait MenuStartClick 10\ndump buttons\n");
    ASSERT_TRUE(error_.empty()) << error_;
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_FALSE(Has(dumps[0], "OpenClick")) << dumps[0];
    EXPECT_FALSE(Has(dumps[1], "OpenClick")) << dumps[1];
  }
  {
    SCOPED_TRACE("three keys");
    FreshSession session;
    testing_support::ScriptRun& run = session.run;
    const std::vector<Json> dumps =
        run.Play(AtLevel(6) + "set KeysCollected int 3\n" + kDriveToCompletion + nextAtOnce +
                     "wait 4\ndump scenes\ndump settings\npress LockerClick0\nwait 1\ndump settings\n",
                 TAMBREL_E2E_DIR);
    ASSERT_TRUE(run.error().empty()) << run.error();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["active"], "GamePlayScene");
    EXPECT_EQ(dumps[2]["KeysCollected"], 2);
    EXPECT_GT(dumps[2]["TotalGold"].get<int>(), dumps[1]["TotalGold"].get<int>());
  }
}

TEST_F(PagesAroundTheRunTest, ALevelUpLeftUnclaimedComesBackAfterARestart) {
  Play(AtLevel(5) + kDriveToCompletion + "await LevelComplete_Next_Click 10\npress LevelComplete_Next_Click\nwait 1\n");
  ASSERT_TRUE(error_.empty()) << error_;
  StaticClass::ResetProcessFields();
  // The app was killed there; it starts again on the same data.
  const std::vector<Json> dumps =
      Play("online off\nlaunch\nscene GamePlayScene\nawait ClaimClick 10\npress ClaimClick\nwait 2\ndump settings\n");
  ASSERT_TRUE(error_.empty()) << error_;
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["ExperienceLevel"], 2);
  EXPECT_EQ(dumps[0]["LevelUpRewardOwed"], 0);
}

TEST_F(PagesAroundTheRunTest, AFreeRideEndsWithItsRunAndTheOwnTrainComesBack) {
  std::string owned;
  for (int train = 0; train < 12; ++train) {
    if (train != 5) owned += "set LockStatus" + std::to_string(train) + " int 1\n";
  }
  const std::vector<Json> dumps = Play(
      AtLevel(6, "online on\nlaunch\nconfig base adverts-base.json\n" + owned) +
      // The player drives train 3, then takes the garage's free ride on locked train 5.
      "await MenuUpgradeClick 10\npress MenuUpgradeClick\n"
      "await RegularTrainClick3 10\npress RegularTrainClick3\n"
      "await RegularAvailableClick 10\npress RegularAvailableClick\n"
      "await CloseClick 10\npress CloseClick\n"
      "scene UpgradeScene\n"
      "wait 3\n"
      "await RightArrow_Click 10\npress RightArrow_Click\n"
      "await RightArrow_Click 10\npress RightArrow_Click\n"
      "await RightArrow_Click 10\npress RightArrow_Click\n"
      "await RightArrow_Click 10\npress RightArrow_Click\n"
      "await RightArrow_Click 10\npress RightArrow_Click\n"
      "await Upgrade_FreeRideBtn_Click 10\npress Upgrade_FreeRideBtn_Click\n"
      "video finish\n"
      "await MenuStartClick 20\n" +
      std::string(kDriveToCompletion) +
      "dump\n"
      "await LevelComplete_Next_Click 10\npress LevelComplete_Next_Click\n"
      "await MenuStartClick 10\npress MenuStartClick\n"
      "wait 1\n"
      "dump\n");
  ASSERT_TRUE(error_.empty()) << error_;
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["run"]["train"]["trainID"], 6);
  EXPECT_EQ(dumps[0]["static"]["usedFreeRide"], true);
  EXPECT_EQ(dumps[1]["static"]["currentSelectedTrain"], 3);
  EXPECT_EQ(dumps[1]["static"]["usedFreeRide"], false);
  EXPECT_EQ(dumps[1]["run"]["train"]["trainID"], 4);
}

TEST_F(PagesAroundTheRunTest, TheTrainListSelectsTheTrainItShowsAcrossTabs) {
  const std::vector<Json> dumps = Play(AtLevel(5) +
                                       "await MenuUpgradeClick 10\npress MenuUpgradeClick\n"
                                       "await PremiumTabClick 10\npress PremiumTabClick\n"
                                       "await PremiumAvailableClick1 10\npress PremiumAvailableClick1\n"
                                       "dump static\n"
                                       "await RegularTabClick 10\npress RegularTabClick\n"
                                       "await RegularAvailableClick 10\npress RegularAvailableClick\n"
                                       "dump static\n"
                                       "await CloseClick 10\npress CloseClick\n"
                                       "await MenuStartClick 10\npress MenuStartClick\n"
                                       "wait 1\n"
                                       "dump run\n");
  ASSERT_TRUE(error_.empty()) << error_;
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["currentSelectedTrain"], 13);
  // The regular tab showed train 0 (labelled 1) and its Select selected that train.
  EXPECT_EQ(dumps[1]["currentSelectedTrain"], 0);
  EXPECT_EQ(dumps[2]["train"]["trainID"], 1);
}

TEST_F(PagesAroundTheRunTest, PopupsOfACompletionOpenOneAtATime) {
  const struct {
    const char* name;
    const char* config;
    int level;
    /// A level played first, so that this completion is the second since the start.
    bool playOneBefore;
    const char* waiting;
  } cases[] = {
      // Level 10: the gift box comes first, the level-up waits for it.
      {"level-up after the gift box", "adverts-base.json", 10, false, "ClaimClick"},
      // The second completion, listed for the rate prompt, on level 7 with its gift box.
      {"rate prompt after the gift box", "rate-base.json", 7, true, "CloseButton"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshSession session;
    testing_support::ScriptRun& run = session.run;
    const std::string start = std::string("online on\nlaunch\nconfig base ") + c.config + "\n";
    std::string script = AtLevel(c.playOneBefore ? c.level - 1 : c.level, start);
    if (c.playOneBefore) script += std::string(kDriveToCompletion) + "await LevelComplete_Next_Click 10\npress LevelComplete_Next_Click\nawait MenuStartClick 10\n";
    script += std::string(kDriveToCompletion) +
              "await OpenClick 5\n"
              "wait 2.5\n"
              "dump buttons\n"
              "await NoThanksClick 5\npress NoThanksClick\n"
              "await " + c.waiting + " 5\n";
    const std::vector<Json> dumps = run.Play(script, TAMBREL_E2E_DIR);
    ASSERT_TRUE(run.error().empty()) << run.error();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(Has(dumps[0], "OpenClick")) << dumps[0];
    EXPECT_FALSE(Has(dumps[0], c.waiting)) << dumps[0];
  }
}

// From the settings page, typed into the device's text-entry dialog; then the app is killed
// (no pause, no quit) and started again, and the same code is refused.
TEST_F(PagesAroundTheRunTest, ThePromotionCodeIsRedeemedFromTheSettingsPageOnceEvenAcrossAKill) {
  const std::string redeem = AtLevel(5, "online on\nlaunch\nwait 2\n") +
                             "await MenuSettingsClick 10\npress MenuSettingsClick\n"
                             "await ButtonPromoCodeClick 5\npress ButtonPromoCodeClick\n"
                             "type train8K2\n"
                             "await NativeAlertPositive 10\npress NativeAlertPositive\n"
                             "wait 0.5\n"
                             "dump\n";
  std::vector<Json> first = Play(redeem);
  ASSERT_TRUE(error_.empty()) << error_;
  ASSERT_EQ(first.size(), 1u);
  const int goldBefore = StaticClass::kDefaultGold;
  EXPECT_EQ(first[0]["settings"]["TotalGold"], goldBefore + 100);
  EXPECT_EQ(first[0]["gameData"]["isPromoCodeApplied"], true);

  StaticClass::ResetProcessFields();
  std::vector<Json> second = Play(redeem);
  ASSERT_TRUE(error_.empty()) << error_;
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["settings"]["TotalGold"], goldBefore + 100);
  const Json& toasts = second[0]["native"]["toasts"];
  EXPECT_TRUE(Has(toasts, "Promo Code is valid for one time..!")) << toasts;

  // With no dialog open there is nothing to type into.
  StaticClass::ResetProcessFields();
  Play("online off\nlaunch\ntype train8K2\n");
  EXPECT_EQ(error_, "line 3: type: no text-entry dialog is open");
}

// The back key closes the top-most page with the button a player would press there; only the
// main menu's own page offers to leave the game.
TEST_F(PagesAroundTheRunTest, TheBackKeyClosesTheTopMostPageAndOnlyTheMenuOffersToExit) {
  const struct {
    const char* name;
    const char* steps;
    const char* scene;
    /// A control that shows once the back key has acted, and one that no longer does.
    const char* shown;
    const char* gone;
  } cases[] = {
      {"run's train list", "await MenuUpgradeClick 10\npress MenuUpgradeClick\n", "GamePlayScene", "MenuStartClick", "CloseClick"},
      {"run's settings page", "await MenuSettingsClick 10\npress MenuSettingsClick\n", "GamePlayScene", "MenuStartClick", "ButtonCloseClick"},
      {"run's menu page", "", "MenuScene", "Menu_Start_Click", "MenuStartClick"},
      {"a run pauses", "await MenuStartClick 10\npress MenuStartClick\nawait Pause_Click 10\n", "GamePlayScene", "Pause_Retry_Click", ""},
      {"garage", "scene UpgradeScene\nwait 1\n", "MenuScene", "Menu_Start_Click", "Upgrade_Home_Click"},
      {"garage's gold page", "scene UpgradeScene\nawait Upgrade_TotalGoldBtn_Click 5\npress Upgrade_TotalGoldBtn_Click\n",
       "UpgradeScene", "Upgrade_TotalGoldBtn_Click", "ShopPage_Back_Click"},
      {"menu's store page", "scene MenuScene\nawait Menu_StorePage_Click 5\npress Menu_StorePage_Click\n", "MenuScene",
       "Menu_StorePage_Click", "StorePage_Close_Click"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshSession session;
    testing_support::ScriptRun& run = session.run;
    const std::vector<Json> dumps =
        run.Play(AtLevel(5) + c.steps + "wait 1\nkey back\nwait 1.5\ndump\n", TAMBREL_E2E_DIR);
    ASSERT_TRUE(run.error().empty()) << run.error();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["scenes"]["active"], c.scene);
    EXPECT_TRUE(Has(dumps[0]["buttons"], c.shown)) << dumps[0]["buttons"];
    if (*c.gone) {
      EXPECT_FALSE(Has(dumps[0]["buttons"], c.gone)) << dumps[0]["buttons"];
    }
    EXPECT_TRUE(dumps[0]["native"]["dialogs"].empty()) << dumps[0]["native"]["dialogs"];
  }

  // The main menu's own page: the way out.
  StaticClass::ResetProcessFields();
  const std::vector<Json> menu = Play(AtLevel(5) + "scene MenuScene\nwait 1\nkey back\nframes 2\ndump native\n");
  ASSERT_TRUE(error_.empty()) << error_;
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0]["dialog"]["message"], "Do you want to exit?") << menu[0];
}

// While a full-screen video plays the back key closes the video early (no reward, as its own
// close button would) and reaches no page beneath it.
TEST_F(PagesAroundTheRunTest, TheBackKeyDuringAVideoClosesOnlyTheVideo) {
  const struct {
    const char* name;
    const char* steps;
    const char* scene;
    /// A control of the page under the video, still there once the video has closed.
    const char* under;
  } cases[] = {
      {"level complete 2X reward", "press MenuStartClick\nbot on\nawait LevelComplete_2XGold_Click 200\npress LevelComplete_2XGold_Click\n",
       "GamePlayScene", "LevelComplete_Next_Click"},
      {"menu gift box", "set MenuGiftReady str true\nscene MenuScene\nawait Menu_GiftBox_Click 10\npress Menu_GiftBox_Click\n",
       "MenuScene", "Menu_Start_Click"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshSession session;
    testing_support::ScriptRun& run = session.run;
    const std::vector<Json> dumps =
        run.Play(AtLevel(6, "online on\nlaunch\nconfig base adverts-base.json\nset TotalGold int 100\n") + c.steps +
                     "wait 1\ndump settings\nkey back\nwait 1\ndump\nwait 6\ndump settings\n",
                 TAMBREL_E2E_DIR);
    ASSERT_TRUE(run.error().empty()) << run.error();
    ASSERT_EQ(dumps.size(), 3u);
    const Json& after = dumps[1];
    EXPECT_TRUE(after["adverts"]["showing"].is_null()) << after["adverts"];
    EXPECT_EQ(after["scenes"]["active"], c.scene);
    EXPECT_TRUE(Has(after["buttons"], c.under)) << after["buttons"];
    EXPECT_TRUE(after["native"]["dialogs"].empty()) << after["native"]["dialogs"];
    // Closed early: nothing paid for it, then or later.
    EXPECT_EQ(dumps[2]["TotalGold"], dumps[0]["TotalGold"]);
  }
}

// What the garage shows as a player reads it: a device clock behind the stored start of the
// second train's wait gives the full wait, not "51:118:111"; a free-gold video's gold shows at
// once in the total.
TEST_F(PagesAroundTheRunTest, TheGaragesTimerAndGoldReadRight) {
  const std::vector<Json> dumps =
      Play(AtLevel(4, "online on\nclock 2026-12-23T10:00:00\nlaunch\nconfig base adverts-base.json\n") +
           "set Train2Timer str 2026-12-25 13:00:00\n"
           "scene UpgradeScene\n"
           "wait 3\n"
           "await RightArrow_Click 10\npress RightArrow_Click\n"
           "await RightArrow_Click 10\n"
           "dump texts\n"
           "await Upgrade_FreeGoldBtn_Click 10\npress Upgrade_FreeGoldBtn_Click\n"
           "video finish\n"
           "wait 1\n"
           "dump\n");
  ASSERT_TRUE(error_.empty()) << error_;
  ASSERT_EQ(dumps.size(), 2u);
  const std::string timer = testing_support::TextNamed(dumps[0], "Timer");
  EXPECT_TRUE(timer.rfind("47:59:", 0) == 0) << timer;
  EXPECT_EQ(testing_support::TextNamed(dumps[1]["texts"], "TotalGold"), std::to_string(dumps[1]["settings"]["TotalGold"].get<int>()));
  EXPECT_GT(dumps[1]["settings"]["TotalGold"].get<int>(), StaticClass::kDefaultGold);
}

// A toast rises where it covers nothing a player needs: the garage's price and videos left
// after a press on Buy without the gold, the menu's Play after the welcome bonus.
TEST_F(PagesAroundTheRunTest, ToastsLeaveWhatTheyAnswerAndTheButtonsInSight) {
  const struct {
    const char* page;
    std::string script;
    std::vector<const char*> keptInSight;
  } cases[] = {
      {"garage",
       AtLevel(4) + "set TotalGold int 100\nscreen 1280 720\nscene UpgradeScene\n" +
           "await RightArrow_Click 10\npress RightArrow_Click\n"
           "await RightArrow_Click 10\npress RightArrow_Click\n"
           "await RightArrow_Click 10\npress RightArrow_Click\n"
           "await Upgrade_Buy_Click 10\npress Upgrade_Buy_Click\nwait 1.2\n",
       {"Cost", "Count"}},
      {"menu",
       "online off\nlaunch\nset DOB_popup int 1\nset HelpCompleted str true\nset Levels int 4\n"
       "screen 1280 720\nscene MenuScene\nawait WelcomeBonus_Claim_Click 10\n"
           "press WelcomeBonus_Claim_Click\nawait Menu_Start_Click 10\nwait 1.2\n",
       {"Menu_Start_Click", "Menu_Friends_Click", "Menu_TrainSelection_Click"}},
  };
  struct Box {
    float left, bottom, right, top;
  };
  auto box = [](const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return Box{};
    const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return Box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    FreshSession session;
    testing_support::ScriptRun& run = session.run;
    run.Play(c.script);
    ASSERT_TRUE(run.error().empty()) << run.error();
    const Box toast = box("ToastPanel");
    // Risen into view.
    EXPECT_GT(toast.top, 50.0f);
    for (const char* kept : c.keptInSight) {
      const Box b = box(kept);
      const bool apart = b.right <= toast.left || toast.right <= b.left || b.top <= toast.bottom || toast.top <= b.bottom;
      EXPECT_TRUE(apart) << kept << " under the toast";
    }
  }
}

// A second press within the half second the pause page takes to stop the clock resumes the run;
// the stop still pending must not land afterwards, and the next pause must open its page.
TEST_F(PagesAroundTheRunTest, PausingAndResumingAtOnceLeavesTheRunRunningAndPausableAgain) {
  const struct {
    const char* name;
    const char* press;
  } ways[] = {
      {"pause button", "press Pause_Click\n"},
      {"back key", "key back\n"},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    FreshSession session;
    testing_support::ScriptRun& run = session.run;
    const std::vector<Json> dumps = run.Play(AtLevel(6) +
                                             "press MenuStartClick\nbot on\nwait 3\n" + way.press + "frames 6\n" +
                                             way.press + "wait 2\ndump clock\n" + way.press + "wait 1\ndump pages\n",
                                             TAMBREL_E2E_DIR);
    ASSERT_TRUE(run.error().empty()) << run.error();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["timeScale"], 1.0);
    EXPECT_TRUE(Has(dumps[1], "PausePageBG")) << dumps[1];
  }
}

// A player who leaves the app mid-run comes back to the pause page, not to a crashed train;
// leaving during the count-down pauses the run as soon as it starts.
TEST_F(PagesAroundTheRunTest, LeavingTheAppPausesARunInProgress) {
  for (const char* before : {"wait 0.8\n", "bot on\nwait 3\n"}) {
    SCOPED_TRACE(before);
    FreshSession session;
    testing_support::ScriptRun& run = session.run;
    const std::vector<Json> dumps =
        run.Play(AtLevel(6) + "press MenuStartClick\n" + before + "pause on\nwait 3\npause off\nframes 1\ndump\n", TAMBREL_E2E_DIR);
    ASSERT_TRUE(run.error().empty()) << run.error();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["clock"]["timeScale"], 0.0);
    EXPECT_TRUE(dumps[0]["run"]["inPauseState"].get<bool>());
    EXPECT_FALSE(dumps[0]["run"]["inReviveState"].get<bool>());
    EXPECT_TRUE(Has(dumps[0]["buttons"], "Pause_Retry_Click")) << dumps[0]["buttons"];
  }
}

// The pause page's sound button shows the stored switch as the page opens and follows each press.
TEST_F(PagesAroundTheRunTest, ThePausePagesSoundButtonShowsTheSwitch) {
  testing_support::ScriptRun run(data_.path().string(), 1);
  auto sprite = [] {
    engine::GameObject* button = engine::GameObject::Find("Pause_SoundOnOff_Click");
    EXPECT_NE(button, nullptr);
    const auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite() : std::string();
  };
  run.Play(AtLevel(6, "online off\nlaunch\nset SoundStatus str false\n") +
           "press MenuStartClick\nwait 3\npress Pause_Click\nwait 1\n");
  ASSERT_TRUE(run.error().empty()) << run.error();
  EXPECT_EQ(sprite(), "sprites/sound_off.png");
  run.Play("press Pause_SoundOnOff_Click\nwait 0.2\n");
  ASSERT_TRUE(run.error().empty()) << run.error();
  EXPECT_EQ(sprite(), "sprites/sound_on.png");
}

// The tutorial's hints share one place on the screen: at the first marker its own hint shows
// alone, not written over the one that stood since the start.
TEST_F(PagesAroundTheRunTest, TheTutorialShowsOneHintAtATime) {
  const std::vector<Json> dumps = Play(
      "online off\nlaunch\n"
      "await Login_Guest_Click 20\npress PrivacyPolicyCheckbox\npress UserAgreementCheckbox\npress Login_Guest_Click\n"
      "await LeftArrowClick 20\npress LeftArrowClick\nawait OKClick 10\npress OKClick\n"
      "wait 4\ndump run\ndump texts\n");
  ASSERT_TRUE(error_.empty()) << error_;
  ASSERT_EQ(dumps.size(), 2u);
  ASSERT_TRUE(dumps[0]["spawnCurvedPath"].get<bool>()) << "not yet at the first marker";
  std::vector<std::string> hints;
  for (const Json& text : dumps[1]) {
    const std::string words = text["text"];
    for (const char* hint : {"Tap To Move Right", "Tap To Move Left", "Pick Up The Passengers", "Collect The Coins", "Tap To Switch Lane"}) {
      if (words == hint) hints.push_back(words);
    }
  }
  EXPECT_EQ(hints, std::vector<std::string>{"Tap To Switch Lane"});
}

// Each case is a fresh start of the app with the stored switch: nothing of the hold survives
// in memory, so each scene must apply it itself.
TEST_F(PagesAroundTheRunTest, TheStoredSoundSwitchHoldsInEverySceneAfterARestart) {
  const struct {
    const char* scene;
    const char* until;
  } scenes[] = {
      {"MenuScene", "wait 1\n"},
      {"UpgradeScene", "wait 1\n"},
      // The run's music starts with the run.
      {"GamePlayScene", "await MenuStartClick 10\npress MenuStartClick\nwait 1\n"},
  };
  for (const auto& scene : scenes) {
    for (const char* status : {"false", "true"}) {
      SCOPED_TRACE(std::string(scene.scene) + ", sound " + status);
      FreshSession session;
      testing_support::ScriptRun& run = session.run;
      run.Play(std::string("online off\nlaunch\n") +
               "set DOB_popup int 1\nset HelpCompleted str true\nset Levels int 5\nset WelcomeBonusClaimed int 1\n"
               "set SoundStatus str " + status + "\nscene " + scene.scene + "\n" + scene.until);
      ASSERT_TRUE(run.error().empty()) << run.error();
      EXPECT_EQ(run.host().engine().activeScene().name, scene.scene);
      const auto* audio = run.host().engine().GetSystem<engine::AudioSystem>();
      ASSERT_NE(audio, nullptr);
      EXPECT_EQ(audio->allPaused(), std::string(status) == "false");
    }
  }
}

}  // namespace
