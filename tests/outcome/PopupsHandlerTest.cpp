/*
 * Builds the run scene with its pages and takes the popup handler through start, pause, menu,
 * level completion and level failure. Stored and static values come first, because the handler
 * chooses its opening page from them and the run sets up its level from them; a test then calls
 * the handler or presses a button and lets simulated time pass before it looks at delayed effects
 * such as stars, popups and loading. Tests that build several scenes destroy the canvas and the
 * run and step a frame in between. The level-end tests share a fixture that finishes a run with
 * given numbers.
 */
#include "outcome/PopupsHandler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "content/pages/GamePlayPages.h"
#include "animation/PunchTweenAnimation.h"
#include "outcome/rate/RatePopHandler.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/TrainMovement.h"
#include "services/config/ServerDataHandler.h"
#include "social/playgames/GPGSIds.h"
#include "state/GameDataHandler.h"
#include "RunPagesFixture.h"

namespace {

using PopupsHandlerTest = pages_test::RunPagesTest;

TEST_F(PopupsHandlerTest, BeforeTheFirstFrameItOpensTheAgePageTheGameOrTheMenu) {
  struct Case {
    int dob;
    const char* tutorialCompleted;
    int level;
    const char* expected;
  };
  // The rows show which value wins. DOB_popup at 0 leads to the age page even with the tutorial
  // done and level 5 stored. After that an unfinished tutorial leads to the run, and then the
  // level decides: 3 still opens the run, 4 opens the menu.
  const Case cases[] = {
      {0, "true", 5, "AgeConfirmationPage"},
      {1, "false", 1, "GamePlayPage"},
      {1, "true", 4, "MenuPage"},
      {1, "true", 3, "GamePlayPage"},
  };
  for (const Case& c : cases) {
    engine::Settings::SetInt("DOB_popup", c.dob);
    StaticClass::SetTutorialCompleted(c.tutorialCompleted);
    StaticClass::SetLevelsUnlocked(c.level);
    MakeScene();
    EXPECT_EQ(PopupsHandler::Instance, handler_);
    // Comparing each page's name with the expected one checks two things in one loop: the right
    // page is up, and none of the others listed is.
    for (engine::GameObject* page : {pages_.DOBpage_UI, pages_.gamePlayPage, pages_.menuPage, pages_.levelCompletePage,
                                     pages_.levelFailPage, pages_.revivePopup, pages_.trainSelectionPage,
                                     pages_.settingsPage, pages_.levelUpPopup, pages_.keysOpenPopup, pages_.giftPopup,
                                     pages_.rewardTrainPopup, pages_.loadingPage}) {
      EXPECT_EQ(page->activeSelf(), page->name() == c.expected) << page->name() << " for " << c.expected;
    }
    for (engine::GameObject* effect : pages_.winEffects) EXPECT_FALSE(effect->activeSelf());
    // Without this the next row's scene would stand beside the old one. The extra frame lets the
    // destruction take effect.
    engine::Destroy(pages_.canvas);
    engine::Destroy(&run_->gameObject());
    sim_.Frames(1);
  }
}

TEST_F(PopupsHandlerTest, SoundIsStoredOnWhenMissingAndKeptOtherwise) {
  MakeScene();
  EXPECT_EQ(engine::Settings::GetString("SoundStatus"), "true");
  engine::Destroy(pages_.canvas);
  sim_.Frames(1);

  engine::Settings::SetString("SoundStatus", "false");
  // Building the pages again is the second start: the stored "false" has to survive it, where a
  // missing value was filled in with "true".
  Build([&] { content::BuildGamePlayPages(); });
  EXPECT_EQ(engine::Settings::GetString("SoundStatus"), "false");
}

TEST_F(PopupsHandlerTest, LevelCompleteCountsTheRunAndSwapsTheOverlayForTheCompletePage) {
  engine::Settings::SetInt("PlayedCount", 4);
  MakeScene();
  ASSERT_TRUE(pages_.gamePlayPage->activeSelf());
  handler_->ShowLevelComplete();
  EXPECT_EQ(StaticClass::adShowPlacementCount, 1);
  // LevelFailCount goes up on a completed level too, so its name is not to be taken literally. The
  // rate prompt test further down depends on this.
  EXPECT_EQ(StaticClass::LevelFailCount, 1);
  EXPECT_EQ(engine::Settings::GetInt("PlayedCount"), 5);
  EXPECT_FALSE(pages_.gamePlayPage->activeSelf());
  EXPECT_TRUE(pages_.levelCompletePage->activeSelf());
  for (engine::GameObject* effect : pages_.winEffects) EXPECT_TRUE(effect->activeSelf());
}

TEST_F(PopupsHandlerTest, DrivingOutOfTheTutorialStoresItDoneAndReloadsTheRunScene) {
  // A tiny scene is registered under the run scene's name. Its FreshRun object exists only if that
  // scene was really loaded.
  sim_.engine().RegisterScene({"GamePlayScene", 4, [] { engine::GameObject::Create("FreshRun"); }});
  StaticClass::SetTutorialCompleted("false");
  StaticClass::currentLevelPlayedCount = 2;
  MakeScene();

  handler_->TutorialDriveClick();
  EXPECT_EQ(StaticClass::TutorialCompleted(), "true");
  EXPECT_TRUE(StaticClass::canSpawnPaths);
  // Back from 2 to 0, so runs made during the tutorial do not count as attempts at the level that
  // follows.
  EXPECT_EQ(StaticClass::currentLevelPlayedCount, 0);
  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
  EXPECT_TRUE(pages_.loadingPage->activeSelf());

  // The loading page is up at once but the scene change takes a few frames, so the active scene is
  // asked for only after them.
  sim_.Frames(6);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GamePlayScene");
  EXPECT_NE(engine::GameObject::Find("FreshRun"), nullptr);
}

TEST_F(PopupsHandlerTest, PauseHidesObstaclesAndStopsTimeAfterHalfASecondAndResumeUndoesIt) {
  MakeScene();
  engine::GameObject* obstacle = engine::GameObject::Create("Obstacle");
  // This tag, spelled exactly so, marks the object as an obstacle to be hidden by the pause.
  obstacle->SetTag("Barracades");
  run_->mutableState().startGame = true;
  run_->mutableState().inBoosterState = true;
  pages_.boosterUI->SetActive(true);
  run_->gamePlayBgsound->Play();

  handler_->Pause_Click();
  EXPECT_FALSE(run_->state().startGame);
  EXPECT_TRUE(run_->state().inPauseState);
  EXPECT_FALSE(obstacle->activeSelf());
  EXPECT_FALSE(pages_.boosterUI->activeSelf());
  EXPECT_FALSE(run_->gamePlayBgsound->isPlaying());
  // The Button sits on the first child of a pause entry, not on the entry itself.
  auto firstButton = [&](int i) {
    return handler_->pausePageBtns[static_cast<std::size_t>(i)]->transform().GetChild(0)->gameObject().GetComponent<engine::Button>();
  };
  EXPECT_FALSE(firstButton(0)->interactable());

  // The clock must still run 0.4 s after the press and stand still at 0.55 s. The pause buttons
  // are blocked right after the press and usable by the time the clock has stopped.
  sim_.Seconds(0.4f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  sim_.Seconds(0.15f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(firstButton(i)->interactable());
  EXPECT_NEAR(handler_->pausePageBG->transform().localScale().y, 1.0f, 1e-4f);

  // The same method resumes when the run is paused. The time scale has to be back at 1
  // immediately, since delayed calls do not advance while it is 0.
  handler_->Pause_Click();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(run_->state().startGame);
  EXPECT_FALSE(run_->state().inPauseState);
  EXPECT_TRUE(obstacle->activeSelf());
  EXPECT_TRUE(pages_.boosterUI->activeSelf());
  // Resume brings back the display of the booster that was running and must not turn on the
  // magnet's, which was not.
  EXPECT_FALSE(pages_.magnetUI->activeSelf());
  EXPECT_TRUE(run_->gamePlayBgsound->isPlaying());
  sim_.Seconds(0.5f);
  EXPECT_NEAR(handler_->pausePageBG->transform().localScale().y, 0.0f, 1e-4f);
}

TEST_F(PopupsHandlerTest, TheHornButtonSoundsTheHorn) {
  MakeScene();
  handler_->gamePlayPage->SetActive(true);
  pages_.hornBtn->SetActive(true);
  Press("Horn_Click");
  EXPECT_EQ(Plays("horn"), 1);
}

TEST_F(PopupsHandlerTest, TheRunsFreeGoldButtonPausesTheRunBeforeItsVideo) {
  MakeServices(false);
  MakeScene();
  run_->mutableState().startGame = true;
  handler_->GamePlay_FreeGold_Click();
  EXPECT_TRUE(run_->state().inPauseState);
  EXPECT_FALSE(run_->state().startGame);
  // The hub was asked for the video: offline it says so.
  ASSERT_FALSE(toasts_.empty());
  EXPECT_EQ(toasts_.back(), "Internet Not Available");

  // Pressed again while paused, it leaves the pause as it is.
  handler_->GamePlay_FreeGold_Click();
  // Pause_Click switches back and forth, so a second plain call would have resumed the run. The
  // gold button must therefore take account of a pause that is already there.
  EXPECT_TRUE(run_->state().inPauseState);
}

TEST_F(PopupsHandlerTest, SoundSwitchedOffWhilePausedStaysOffAfterResume) {
  MakeScene();
  run_->mutableState().startGame = true;
  handler_->Pause_Click();
  handler_->Pause_SoundOnOff_Click();
  EXPECT_EQ(engine::Settings::GetString("SoundStatus"), "false");
  EXPECT_TRUE(audio_->allPaused());

  // Resume normally starts the background sound again, as the pause test shows. With the sound
  // stored as off it must neither start it nor release the audio system.
  handler_->Pause_Click();
  EXPECT_FALSE(run_->gamePlayBgsound->isPlaying());
  EXPECT_TRUE(audio_->allPaused());
}

TEST_F(PopupsHandlerTest, MenuStartOpensTheRunPageWhoseCountDownStartsTheTrain) {
  // Level 10 opens the scene on the menu page, so the run has not started and the start button has
  // something to do.
  StaticClass::SetLevelsUnlocked(10);
  StaticClass::inBonusLevel = true;
  MakeScene();
  ASSERT_TRUE(pages_.menuPage->activeSelf());
  ASSERT_FALSE(run_->state().startGame);

  handler_->MenuStartClick();
  EXPECT_EQ(StaticClass::currentLevelPlayedCount, 1);
  EXPECT_FALSE(pages_.menuPage->activeSelf());
  EXPECT_TRUE(pages_.gamePlayPage->activeSelf());
  EXPECT_TRUE(pages_.mTextBonusLevel->activeSelf());
  // The press only brings up the run page; the train is set going by that page's count-down, which
  // has to be over within this time.
  sim_.Seconds(1.5f);
  EXPECT_TRUE(run_->state().startGame);
}

TEST_F(PopupsHandlerTest, MenuStartKeepsTheTrainInPlaceUnlessAnotherWasChosen) {
  MakeScene();
  for (int id : {1, 2}) {
    // Each entry's callback adds just a TrainMovement with its id, which is enough to tell the two
    // trains apart.
    run_->trains.push_back({"Train" + std::to_string(id), [id](engine::GameObject& train) {
                              train.AddComponent<TrainMovement>()->trainID = id;
                            }});
  }
  run_->SpawnTrain();
  engine::GameObject* first = run_->state().currentTrain;
  ASSERT_NE(first, nullptr);

  handler_->MenuStartClick();
  // Nothing else was chosen, so the very same object must still be in place and not a new copy of
  // the same train.
  EXPECT_EQ(run_->state().currentTrain, first);

  // The replaced train is freed by the next frame: only its id may be asked about then.
  const engine::ObjectId firstId = first->id();
  // The choice is an index from 0 while the ids given above start at 1, so index 1 has to bring
  // the train with id 2.
  StaticClass::currentSelectedTrain = 1;
  handler_->MenuStartClick();
  ASSERT_NE(run_->state().currentTrain, first);
  EXPECT_EQ(run_->state().currentTrain->GetComponent<TrainMovement>()->trainID, 2);
  sim_.Frames(1);
  EXPECT_EQ(engine::Engine::Current().FindObject(firstId), nullptr);
}

}  // namespace

namespace {

// A missing label reads as -1. A label whose text does not begin with a number makes std::stoi
// throw, which also fails the test.
int Number(const engine::Text* text) { return text ? std::stoi(text->text()) : -1; }

// Finishes runs with chosen numbers and clears the scene between cases, so that a table of cases
// can run in one test.
class LevelCompleteTest : public pages_test::RunPagesTest {
 protected:
  /// A fresh run scene at the end of a run of this level with gold gathered.
  void CompleteRun(int level, bool bonus, int target, int runGold, int attempts = 1) {
    // The level must be stored before the scene is built, because the run reads it at its start.
    StaticClass::SetLevelsUnlocked(level);
    MakeScene();
    // The run's start set these for the stored level; the case says what the run was.
    StaticClass::SetCurrentPassengerTarget(target);
    StaticClass::inBonusLevel = bonus;
    StaticClass::currentLevelPlayedCount = attempts;
    // The counter has 16 bits, so runGold arrives unchanged only up to 32767.
    run_->mutableState().GoldCount = static_cast<std::int16_t>(runGold);
    handler_->ShowLevelComplete();
  }
  // Canvas and run are separate objects and both have to go. Stepping a frame frees them before
  // the next case builds its own.
  void DropScene() {
    engine::Destroy(pages_.canvas);
    engine::Destroy(&run_->gameObject());
    sim_.Frames(1);
  }
  int StarsShown() const {
    int n = 0;
    for (engine::GameObject* star : handler_->allStars) n += star->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(LevelCompleteTest, PaysTheRunWithItsPassengerBonusAndRaisesTheStoredLevelBeforeAnyButton) {
  MakeServices(true);
  struct Case {
    int level;
    bool bonus;
    int target;
    int runGold;
    int paid;
    bool doubleShown;
    bool tripleShown;
  };
  // A run pays its gold plus 15 for each passenger of the target, or 10 on a bonus level: 40 + 15
  // * 5 = 115, and 12 + 10 * 30 = 312.
  const Case cases[] = {
      {6, false, 5, 40, 40 + 15 * 5, true, false},   // even level: double reward
      {7, false, 5, 40, 40 + 15 * 5, false, false},  // odd level: no multiplier
      {10, true, 30, 12, 12 + 10 * 30, false, true}, // bonus level: triple reward
      {21, true, 30, 0, 10 * 30, false, true},       // every bonus level, odd or even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::Settings::SetInt(StaticClass::TotalGold, 100);
    // The pay counts towards the coin target only while this is "true": 5 + 115 = 120 in the first
    // row. The next test sets "false" and the count stays at 0.
    StaticClass::SetCanCountCoins("true");
    StaticClass::SetCoinsCollectedForTarget(5);
    CompleteRun(c.level, c.bonus, c.target, c.runGold);

    // These checks follow ShowLevelComplete directly, with no time passed and nothing pressed, so
    // closing the game on this page loses neither the level nor the gold.
    EXPECT_EQ(StaticClass::LevelsUnlocked(), c.level + 1);
    EXPECT_EQ(StaticClass::currentLevelCompleted, c.level);
    EXPECT_EQ(run_->state().GoldCount, c.paid);
    EXPECT_EQ(handler_->currentEarnedGold, c.paid);
    EXPECT_EQ(StaticClass::GetTotalGold(), 100 + c.paid);
    EXPECT_EQ(StaticClass::CoinsCollectedForTarget(), 5 + c.paid);
    EXPECT_EQ(Number(handler_->levelComplete_Gold_Text), c.paid);
    EXPECT_EQ(Number(handler_->levelComplete_Passengers_Text), c.target);
    EXPECT_EQ(Number(handler_->levelComplete_Level_Text), c.level);
    EXPECT_EQ(Shown(handler_->levelComplete_DoubleRewardBtn), c.doubleShown);
    EXPECT_EQ(Shown(handler_->levelComplete_ThribleRewardBtn), c.tripleShown);
    EXPECT_TRUE(Shown(pages_.levelCompletePage));
    ASSERT_FALSE(events_.names.empty());
    // The event names the level now stored, one above the finished one: completing level 6 reports
    // LC_page_L_7.
    EXPECT_EQ(events_.names.back(), "LC_page_L_" + std::to_string(c.level + 1));
    DropScene();
  }
}

TEST_F(LevelCompleteTest, TheRunGoldWrapsInSixteenBits) {
  StaticClass::SetCanCountCoins("false");
  CompleteRun(2, false, 100, 32000);
  // 32000 + 15 * 100 = 33500 does not fit into 16 bits and becomes 33500 - 65536 = -32036. A wider
  // counter would fail this check.
  EXPECT_EQ(run_->state().GoldCount, static_cast<std::int16_t>(32000 + 1500));
  EXPECT_EQ(StaticClass::CoinsCollectedForTarget(), 0);
}

TEST_F(LevelCompleteTest, MultipliedRewardsArriveOnlyAfterAFinishedVideo) {
  // Offline, no video can start from the button. The test plays its outcome through the router
  // instead, first closed early and then rewarded.
  MakeServices(false);
  struct Case {
    int level;
    bool bonus;
    const char* button;
    RewardType_Korvane purpose;
    int multiplier;
    const char* page;
  };
  const Case cases[] = {
      {4, false, "LevelComplete_2XGold_Click", RewardType_Korvane::DoubleReward, 2, "LC_page_2xreward"},
      {10, true, "LevelComplete_3XGold_Click", RewardType_Korvane::ThribleReward, 3, "LC_page_3xreward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    engine::Settings::SetInt(StaticClass::TotalGold, 100);
    CompleteRun(c.level, c.bonus, 2, 20);
    // Read after completion, so the passenger bonus is included: level 4 gives 20 + 15 * 2 = 50,
    // bonus level 10 gives 20 + 10 * 2 = 40.
    const int gold = run_->state().GoldCount;
    engine::GameObject* button = c.bonus ? handler_->levelComplete_ThribleRewardBtn : handler_->levelComplete_DoubleRewardBtn;
    sim_.Seconds(1.2f);

    // Offline the hub only says so; a video closed early pays nothing either.
    Press(c.button);
    EXPECT_TRUE(Reported(c.page));
    EXPECT_EQ(toasts_.back(), "Internet Not Available");
    router_->OnRewardVideoMiddleClosed();
    // Leaves time for a payment that arrives late, so that the unchanged figures below mean
    // something.
    sim_.Seconds(1.0f);
    EXPECT_EQ(handler_->currentEarnedGold, gold);
    EXPECT_EQ(Number(handler_->levelComplete_Gold_Text), gold);
    EXPECT_EQ(StaticClass::GetTotalGold(), 100 + gold);
    EXPECT_TRUE(Shown(button));

    router_->DeliverReward(c.purpose);
    EXPECT_FALSE(Shown(button));
    sim_.Seconds(0.6f);
    EXPECT_EQ(handler_->currentEarnedGold, c.multiplier * gold);
    EXPECT_EQ(Number(handler_->levelComplete_Gold_Text), c.multiplier * gold);
    // The plain pay is already in the total, so the reward adds only the difference: at level 4
    // the total goes from 100 + 50 to 100 + 100, not to 250.
    EXPECT_EQ(StaticClass::GetTotalGold(), 100 + c.multiplier * gold);
    DropScene();
  }
}

TEST_F(LevelCompleteTest, StarsFollowTheAttemptFromLevelFiveOnWithRisingSounds) {
  struct Case {
    int level;
    int attempts;
    int stars;
  };
  // Below level 5 the attempt does not matter: the third try at level 4 still earns three stars.
  // From level 5 on the first try earns three, the second two and later ones one, so a seventh try
  // does not drop to none.
  const Case cases[] = {{1, 5, 3}, {4, 3, 3}, {5, 1, 3}, {5, 2, 2}, {5, 3, 1}, {12, 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " attempt " << c.attempts);
    CompleteRun(c.level, false, 2, 0, c.attempts);
    // Drops the clips played while the scene was being set up, leaving those that follow during
    // the star display.
    audio_->Clear();
    sim_.Seconds(1.5f);
    EXPECT_EQ(handler_->starsEarned, c.stars);
    EXPECT_EQ(StarsShown(), c.stars);
    // Set back once the level is done, so the next level begins with a first attempt.
    EXPECT_EQ(StaticClass::currentLevelPlayedCount, 0);
    std::vector<std::string> starClips;
    for (const std::string& clip : ClipsPlayed()) {
      if (clip.rfind("star", 0) == 0 && clip != "StarFill") starClips.push_back(clip);
    }
    const std::vector<std::string> rising = {"star1", "star2", "star3"};
    // The expected clips are the front part of the rising list, in order: two stars mean star1 and
    // then star2.
    EXPECT_EQ(starClips, std::vector<std::string>(rising.begin(), rising.begin() + c.stars));
    DropScene();
  }
}

TEST_F(LevelCompleteTest, KeyIconsShowTheKeysHeldAndThreeKeysOpenTheLockersInsteadOfTheGift) {
  MakeServices(true);
  struct Case {
    int keys;
    int level;
    bool keysPopup;
    bool gift;
  };
  // Three keys open the lockers and keep the gift away. With fewer, the gift comes at levels 4 and
  // 7 but not at level 2.
  const Case cases[] = {{0, 4, false, true}, {2, 2, false, false}, {2, 7, false, true}, {3, 4, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys << " keys, level " << c.level);
    StaticClass::SetKeysCollected(c.keys);
    CompleteRun(c.level, false, 2, 0);
    for (int i = 0; i < 3; ++i) {
      engine::Image* icon = handler_->mKeysLC[static_cast<std::size_t>(i)];
      EXPECT_EQ(icon->gameObject().activeSelf(), c.keys > 0) << i;
      // With two keys, icons 0 and 1 are filled and glow while icon 2 is only an outline; with
      // none, the icons stay hidden altogether.
      EXPECT_EQ(handler_->mKeysLCGlow[static_cast<std::size_t>(i)]->activeSelf(), i < c.keys) << i;
      if (c.keys > 0) {
        EXPECT_EQ(icon->sprite(), i < c.keys ? handler_->mKeyFilledLC : handler_->mKeyOutlineLC) << i;
      }
    }
    // The popups are due about one second after completion: neither may be up at 0.9 s, and the
    // right one must be at 1.1 s.
    sim_.Seconds(0.9f);
    EXPECT_FALSE(Shown(pages_.keysOpenPopup));
    EXPECT_FALSE(Shown(pages_.giftPopup));
    sim_.Seconds(0.2f);
    EXPECT_EQ(Shown(pages_.keysOpenPopup), c.keysPopup);
    EXPECT_EQ(Shown(pages_.giftPopup), c.gift);
    DropScene();
  }
}

TEST_F(LevelCompleteTest, TheGiftNeedsTheDeviceOnline) {
  MakeServices(false);
  // The same level and keys that bring the gift in the test above, so the connection is the only
  // reason for it to stay away.
  CompleteRun(4, false, 2, 0);
  sim_.Seconds(1.2f);
  EXPECT_FALSE(Shown(pages_.giftPopup));
}

TEST_F(LevelCompleteTest, EveryFifthLevelOpensTheLevelUpPopup) {
  // The level just finished decides, not the one stored afterwards: completing 5 stores 6 and
  // still opens the popup, while completing 6 does not.
  for (const auto& [level, levelUp] : {std::pair{5, true}, std::pair{6, false}, std::pair{10, true}}) {
    SCOPED_TRACE(level);
    CompleteRun(level, false, 2, 0);
    sim_.Seconds(2.0f);
    EXPECT_EQ(Shown(pages_.levelUpPopup), levelUp);
    DropScene();
    // Left unclaimed, a level-up stays owed; start the next case without one.
    StaticClass::SetLevelUpRewardOwed(0);
  }
}

TEST_F(LevelCompleteTest, TheRatePromptIsAskedTwoSecondsLaterWithTheCompletionsSinceStart) {
  testing_support::TempDir data;
  engine::Device::SetPersistentDataPath(data.path().string());
  ServerDataHandler* server = nullptr;
  GameDataHandler* gameData = nullptr;
  Build([&] {
    engine::GameObject* holder = engine::GameObject::Create("Config");
    server = holder->AddComponent<ServerDataHandler>();
    gameData = holder->AddComponent<GameDataHandler>();
  });
  // Lets the new components start before their data is replaced, so that start-up work cannot
  // overwrite the values set below.
  sim_.Frames(1);
  server->BaseData = ::BaseData{};
  server->BaseData->RatePopUp.isEnabled = true;
  server->BaseData->RatePopUp.levelNumbers = std::vector<int>{4};
  gameData->GameData = ::GameData{};
  // The listed number 4 is compared with LevelFailCount after the completion has raised it, not
  // with the level, which is 3 both times. Starting from 3 gives 4 and prompts; starting from 4
  // gives 5 and does not.
  for (const auto& [before, prompted] : {std::pair{3, true}, std::pair{4, false}}) {
    SCOPED_TRACE(before);
    StaticClass::LevelFailCount = before;
    CompleteRun(3, false, 2, 0);
    sim_.Seconds(1.9f);
    EXPECT_FALSE(Shown(pages_.ratePopup));
    sim_.Seconds(0.2f);
    EXPECT_EQ(Shown(pages_.ratePopup), prompted);
    DropScene();
  }
}

TEST_F(LevelCompleteTest, TheButtonsTakeThreeDifferentSlots) {
  CompleteRun(2, false, 2, 0);
  // A fixed seed makes the thirty draws repeatable, so the final check that Next met all three
  // slots cannot fail by chance.
  engine::Random::InitState(3);
  std::set<int> nextSlots;
  for (int i = 0; i < 30; ++i) {
    // Arranging changes the scales according to the slot, so both go back to 1 to keep one draw
    // from affecting the next.
    handler_->levelComplete_NextBtn->transform().SetLocalScale(engine::Vector3::one());
    handler_->levelComplete_DoubleRewardBtn->transform().SetLocalScale(engine::Vector3::one());
    handler_->ArrangeLCBtns();
    const int next = handler_->nextBtnPlacement;
    const int twice = handler_->doubleBtnPlacement;
    // As a set, a slot given out twice would leave fewer than three numbers, so equality proves
    // that the three differ.
    EXPECT_EQ(std::set<int>({next, twice, handler_->reservedBtnPlacement}), std::set<int>({1, 2, 3}));
    nextSlots.insert(next);
    const engine::Vector3 slots[] = {handler_->pos1, handler_->pos2, handler_->pos3};
    EXPECT_EQ(handler_->levelComplete_NextBtn->transform().localPosition(), slots[next - 1]);
    // Slot 3 is the prominent place: Next grows to 1.2 there, and the double button keeps its full
    // size only there, shrinking to 0.6 elsewhere.
    EXPECT_EQ(handler_->levelComplete_NextBtn->transform().localScale().x, next == 3 ? 1.2f : 1.0f);
    EXPECT_EQ(handler_->levelComplete_DoubleRewardBtn->transform().localPosition(), slots[twice - 1]);
    EXPECT_EQ(handler_->levelComplete_DoubleRewardBtn->transform().localScale().x, twice == 3 ? 1.0f : 0.6f);
    if (twice != 3) {
      EXPECT_EQ(slots[twice - 1].y, -43.0f);
    }
    EXPECT_TRUE(handler_->levelComplete_DoubleRewardBtn->GetComponent<PunchTweenAnimation>()->enabled());
  }
  EXPECT_EQ(nextSlots.size(), 3u);
}

TEST_F(LevelCompleteTest, AloneOnAnOddLevelNextStandsInTheMiddleWhateverTheDraw) {
  // The seed is set before the page draws its slots. Several seeds are tried because a single draw
  // could put Next in the middle by luck.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    CompleteRun(3, false, 2, 0);
    sim_.Seconds(1.2f);
    EXPECT_FALSE(Shown(handler_->levelComplete_DoubleRewardBtn));
    EXPECT_EQ(handler_->levelComplete_NextBtn->transform().localPosition(), handler_->pos3);
    EXPECT_NEAR(handler_->levelComplete_NextBtn->transform().localScale().x, 1.2f, 0.1f);
    DropScene();
  }
}

TEST_F(LevelCompleteTest, NextCountsTheGoldDownThenLoadsTheNextLevel) {
  MakeServices(false);
  CompleteRun(2, false, 4, 30);
  sim_.Seconds(1.2f);
  Press("LevelComplete_Next_Click");
  EXPECT_FALSE(Shown(handler_->levelComplete_NextBtn));
  EXPECT_FALSE(Shown(handler_->levelComplete_DoubleRewardBtn));
  sim_.Seconds(0.8f);
  // The gold has run down to 0 by now, but loading waits a little longer: the page and its event
  // must be absent at 0.8 s and present at 0.9 s.
  EXPECT_EQ(Number(handler_->levelComplete_Gold_Text), 0);
  EXPECT_FALSE(Shown(pages_.loadingPage));
  EXPECT_FALSE(Reported("LC_page_continue"));
  sim_.Seconds(0.1f);
  EXPECT_TRUE(Shown(pages_.loadingPage));
  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
  EXPECT_TRUE(Reported("LC_page_continue"));
  // The progress was kept before the button: the next run is level 3.
  EXPECT_EQ(StaticClass::LevelsUnlocked(), 3);
}

TEST_F(LevelCompleteTest, TheScoreAndTheAchievementsThatHoldArePushedOnlyOnline) {
  // The online pass comes first and cleans up after itself; the offline pass is the last one and
  // simply leaves the loop.
  for (bool online : {true, false}) {
    SCOPED_TRACE(online);
    MakeServices(online);
    playGames_.Clear();
    engine::Settings::SetInt(StaticClass::PlayedCount, 0);
    // The run went further than the stored best: the level end keeps and pushes its distance.
    engine::Settings::SetInt(StaticClass::TopDistance, 77);
    engine::Settings::SetInt("LockStatus1", 1);
    engine::Settings::SetInt("LockStatus3", 1);
    StaticClass::SetLevelsUnlocked(2);
    MakeScene();
    run_->mutableState().distanceCount = 260;
    handler_->ShowLevelComplete();
    if (!online) {
      EXPECT_TRUE(playGames_.reports().empty());
      break;
    }
    ASSERT_FALSE(playGames_.reports().empty());
    // The distance is the first thing pushed, hence index 0, and its 260 also replaces the stored
    // 77.
    EXPECT_EQ(playGames_.reports()[0].id, GPGSIds::leaderboard_best_score);
    EXPECT_EQ(playGames_.reports()[0].value, 260.0);
    EXPECT_EQ(engine::Settings::GetInt(StaticClass::TopDistance), 260);
    EXPECT_EQ(playGames_.achievements(),
              (std::vector<std::string>{GPGSIds::achievement_first_rider, GPGSIds::achievement_achiver,
                                        GPGSIds::achievement_the_unstoppable, GPGSIds::achievement_rail_conqueror,
                                        GPGSIds::achievement_fastest_driver}));
    DropScene();
    // The next pass makes its own services, so this hub has to be gone by then, as well as the
    // scene.
    engine::Destroy(&hub_->gameObject());
    sim_.Frames(1);
  }
}

TEST_F(LevelCompleteTest, TheLevelFailPagePaysTheRunAndKeepsTheBestDistance) {
  MakeServices(false);
  StaticClass::SetLevelsUnlocked(6);
  engine::Settings::SetInt(StaticClass::TotalGold, 100);
  MakeScene();
  // The second run's 50 must not lower the best of 120. Both runs pay 30, which takes the total
  // from 100 to 160.
  for (const auto& [distance, best] : {std::pair{120, 120}, std::pair{50, 120}}) {
    run_->mutableState().GoldCount = 30;
    run_->mutableState().distanceCount = static_cast<std::int16_t>(distance);
    handler_->ShowLevelFailPopup();
    EXPECT_EQ(engine::Settings::GetInt(StaticClass::TopDistance), best);
  }
  EXPECT_TRUE(Shown(pages_.levelFailPage));
  EXPECT_EQ(Number(handler_->levelFail_Gold_Text), 30);
  EXPECT_EQ(Number(handler_->levelFail_TotalGold_Text), 160);
  EXPECT_EQ(engine::Settings::GetInt(StaticClass::PlayedCount), 2);
  EXPECT_EQ(StaticClass::adShowPlacementCount, 2);
  // Unlike a completed level, a failed one leaves the stored level alone, and the event names that
  // same level.
  EXPECT_EQ(StaticClass::LevelsUnlocked(), 6);
  EXPECT_EQ(events_.names.back(), "LF_page_L_6");
}

TEST_F(LevelCompleteTest, TheWaysOutOfBothPagesNameTheirScene) {
  MakeServices(false);
  struct Case {
    bool failPage;
    bool freeRide;
    const char* button;
    const char* scene;
    const char* page;
  };
  // Retry normally goes back to the run scene, but after a free ride it leads to the upgrade
  // scene. The reported event is the same in both cases.
  const Case cases[] = {
      {false, false, "LevelComplete_Home_Click", "MenuScene", "LC_page_home"},
      {false, false, "LevelComplete_TrainSelection_Click", "UpgradeScene", "LC_page_upgrade_train"},
      {true, false, "LevelFail_Retry_Click", "GamePlayScene", "LF_page_retry"},
      {true, true, "LevelFail_Retry_Click", "UpgradeScene", "LF_page_retry"},
      {true, false, "LevelFail_TrainSelection_Click", "UpgradeScene", "LF_page_upgrade"},
      {true, false, "LevelFail_Home_Click", "MenuScene", "LF_page_home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    StaticClass::usedFreeRide = c.freeRide;
    StaticClass::SetLevelsUnlocked(2);
    MakeScene();
    if (c.failPage) {
      handler_->ShowLevelFailPopup();
    } else {
      handler_->ShowLevelComplete();
    }
    sim_.Seconds(0.5f);
    Press(c.button);
    EXPECT_EQ(StaticClass::sceneNameToLoad, c.scene);
    EXPECT_TRUE(Shown(pages_.loadingPage));
    EXPECT_EQ(events_.names.back(), c.page);
    engine::Destroy(pages_.canvas);
    engine::Destroy(&run_->gameObject());
    // Emptied so that a row whose button does nothing cannot pass on the name left by the row
    // before.
    StaticClass::sceneNameToLoad.clear();
    sim_.Frames(1);
  }
}

TEST_F(PopupsHandlerTest, PausingFreezesDelayedCallsUntilResumed) {
  MakeScene();
  run_->mutableState().startGame = true;
  bool fired = false;
  // Due after one second of game time. About half of it passes before the pause stops the clock,
  // the five seconds after that do not count, and the 0.6 s after resuming cover the rest.
  handler_->Invoke("Probe", 1.0f, [&] { fired = true; });
  handler_->Pause_Click();
  sim_.Seconds(0.6f);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  sim_.Seconds(5.0f);
  EXPECT_FALSE(fired);
  handler_->Pause_Click();
  sim_.Seconds(0.6f);
  EXPECT_TRUE(fired);
}

TEST_F(PopupsHandlerTest, TheInSceneMenuOpensSettingsAndTheTrainListAndTheListClosesBackToIt) {
  MakeServices(false);
  StaticClass::SetLevelsUnlocked(5);
  MakeScene();
  ASSERT_TRUE(Shown(pages_.menuPage));
  Press("MenuSettingsClick");
  EXPECT_TRUE(Shown(pages_.settingsPage));
  EXPECT_FALSE(Shown(pages_.menuPage));
  // Switched back by hand, because this test is about the menu's own buttons and not about closing
  // the settings page.
  pages_.settingsPage->SetActive(false);
  pages_.menuPage->SetActive(true);

  Press("MenuUpgradeClick");
  EXPECT_TRUE(Shown(pages_.trainSelectionPage));
  EXPECT_FALSE(Shown(pages_.menuPage));
  EXPECT_TRUE(Reported("menu_page_upgrade"));
  sim_.Seconds(0.5f);
  Press("CloseClick");
  EXPECT_FALSE(Shown(pages_.trainSelectionPage));
  EXPECT_TRUE(Shown(pages_.menuPage));
  EXPECT_TRUE(Reported("upgrade_page_close"));
}

}  // namespace
