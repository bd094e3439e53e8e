/*
 * Drives the garage scene through its buttons: browsing twelve trains, unlocking them by gold,
 * videos, a share or a wait of 48 hours, taking a free ride, and leaving for the run or the menu.
 * Open loads the scene and fetches its manager; tests then press buttons or call the manager
 * directly. Lock states, counts and the countdown are kept in Settings and the selection in
 * StaticClass, so calling Open again plays a later visit. Waiting time passes by moving now_,
 * while slides and delays need sim_ to step.
 */
#include "menu/garage/UpgradeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/SceneSet.h"
#include "content/garage/UpgradeScene.h"
#include "outcome/RunPagesFixture.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "localisation/TextReader.h"
#include "menu/settings/TranslatedLabels.h"
#include "platform/ui/Text.h"
#include "services/native/ToastPopupScript.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Clock = std::chrono::system_clock;

/// The garage scene loaded as the game loads it, over the start scene's services, with the
/// device clock standing still at a fixed moment unless a test moves it.
class UpgradeManagerTest : public pages_test::RunPagesTest {
 protected:
  void SetUp() override {
    RunPagesTest::SetUp();
    content::InstallSystems(sim_.engine());
    content::RegisterScenes(sim_.engine());
    // The lambda reads now_ at each call, so changing the member moves the device clock. It holds
    // a pointer to this fixture, which is why TearDown resets the device.
    engine::Device::SetClock([this] { return now_; });
    // A temporary folder for each test keeps files written by one test away from the next.
    engine::Device::SetPersistentDataPath(data_.path().string());
  }
  void TearDown() override {
    engine::Device::Reset();
    RunPagesTest::TearDown();
  }

  /// Opens the garage; online, with a rewarded video standing ready.
  void Open() {
    // The services are built once for each test and outlast the scene loads, so a second Open only
    // loads the garage again.
    if (!hub_) {
      MakeServices(true);
      Build([&] {
        engine::GameObject* holder = engine::GameObject::Create("ToastHolder");
        // The toast panel translates its text, so it needs a reader with a table.
        holder->AddComponent<Localization::TextReader>();
        engine::GameObject* panel = engine::GameObject::Create("ToastPanel", &holder->transform());
        toast_ = panel->AddComponent<ToastPopupScript>();
        toast_->toastText = engine::GameObject::Create("ToastText", &panel->transform())->AddComponent<engine::Text>();
      });
    }
    hub_->LoadedRewardedAd = ADS::ADMOB;
    ASSERT_TRUE(engine::SceneManager::LoadScene(content::garage::UpgradeScene::kName));
    sim_.Frames(2);
    // Each load makes a new manager. Fetch it again here, because the pointer from an earlier
    // visit belongs to a destroyed scene.
    garage_ = UpgradeManager::Instance;
    ASSERT_NE(garage_, nullptr);
  }
  /// Shows train s as if browsed to, without waiting for the slides.
  void ShowTrain(int s) {
    StaticClass::currentSelectedTrain = s;
    // Redraws the slots, price and counts from currentSelectedTrain. The models are not moved, so
    // ShownTrains does not follow this call.
    garage_->CheckLockStatus();
  }
  // The stored value is 1 for unlocked and 0 for locked; a default of -1 on reading tells a
  // missing entry from a locked one.
  static void Unlock(int train) { engine::Settings::SetInt("LockStatus" + std::to_string(train), 1); }
  static bool Unlocked(int train) { return engine::Settings::GetInt("LockStatus" + std::to_string(train), -1) == 1; }
  /// The visible action slots, as "0", "1", "2+3", ...
  std::string Slots() const {
    std::string shown;
    for (std::size_t i = 0; i < garage_->SelectAndBuyBtns.size(); ++i) {
      if (!garage_->SelectAndBuyBtns[i]->activeSelf()) continue;
      shown += (shown.empty() ? "" : "+") + std::to_string(i);
    }
    return shown;
  }
  std::vector<int> ShownTrains() const {
    // Two entries are normal while a slide runs, since the leaving and the coming train are both
    // visible.
    std::vector<int> shown;
    for (std::size_t i = 0; i < garage_->allTrains.size(); ++i) {
      if (garage_->allTrains[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
  bool ArrowsTakePresses() const {
    return garage_->leftAndRight_Btns[0]->interactable() && garage_->leftAndRight_Btns[1]->interactable();
  }
  int Count(const std::string& page) const {
    return static_cast<int>(std::count(events_.names.begin(), events_.names.end(), page));
  }
  /// The index of the train picked for this visit's free ride; -1 when none.
  int FreeRideTrain() const {
    for (std::size_t i = 0; i < garage_->allTrains.size(); ++i) {
      // The manager remembers the train by its object name, so the index has to be searched for.
      if (garage_->allTrains[i]->name() == garage_->randomLockedTrainIndexName) return static_cast<int>(i);
    }
    return -1;
  }
  /// Steps until the active scene is name, at most ten seconds.
  bool Reaches(const std::string& name) {
    // The bound makes a scene that never comes fail the test instead of hanging it.
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name != name; ++i) sim_.Frames(1);
    return engine::SceneManager::GetActiveScene().name == name;
  }

  testing_support::TempDir data_;
  // The moment itself does not matter; the tests only add to it or take from it.
  Clock::time_point now_ = Clock::from_time_t(1'800'000'000);
  UpgradeManager* garage_ = nullptr;
  ToastPopupScript* toast_ = nullptr;
};

TEST_F(UpgradeManagerTest, TheFirstVisitLocksEveryTrainButTheFirstAndShowsItForSelection) {
  // Leftovers of an earlier ride and selection, which the garage must clear when it opens.
  StaticClass::usedFreeRide = true;
  StaticClass::currentSelectedTrain = 5;
  Open();
  ASSERT_EQ(garage_->allTrains.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // The default of -1 would show up here if the first visit had failed to write an entry.
    EXPECT_EQ(engine::Settings::GetInt("LockStatus" + std::to_string(i), -1), i == 0 ? 1 : 0);
    EXPECT_EQ(engine::Settings::GetInt("VideoCountStatus" + std::to_string(i), -1),
              garage_->allTrainsVideoCounts[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(StaticClass::currentSelectedTrain, 0);
  EXPECT_FALSE(StaticClass::usedFreeRide);
  EXPECT_EQ(ShownTrains(), std::vector<int>{0});
  EXPECT_EQ(Slots(), "0");
  EXPECT_FALSE(Shown(garage_->freeRide_Btn));
  EXPECT_FALSE(Shown(garage_->loadingPage));
  EXPECT_FALSE(Shown(garage_->freeRideSuccessPopup));
  EXPECT_EQ(garage_->totalGoldText->text(), std::to_string(StaticClass::kDefaultGold));
  // No stored sound setting reads as sound off.
  EXPECT_FALSE(garage_->soundManager->activeSelf());
  EXPECT_EQ(engine::Settings::GetString("Train2Timer", ""), UpgradeManager::FormatLocalTime(now_));
  // No time has passed, yet the label reads one second less than the full 48 hours.
  EXPECT_EQ(garage_->textTimer->text(), "47:59:59");
  EXPECT_EQ(Count("upgrade_page"), 1);
  ExpectEveryLabelTranslated(*engine::GameObject::Find("UpgradeCanvas"));

  // Values of an earlier visit are kept.
  engine::Settings::SetInt("VideoCountStatus5", 1);
  Unlock(4);
  engine::Settings::SetString("SoundStatus", "true");
  Open();
  EXPECT_EQ(engine::Settings::GetInt("VideoCountStatus5", -1), 1);
  EXPECT_TRUE(Unlocked(4));
  EXPECT_TRUE(garage_->soundManager->activeSelf());
}

TEST_F(UpgradeManagerTest, EachTrainOffersWhatItsLockStateAllows) {
  Unlock(4);
  StaticClass::SetLevelsUnlocked(10);
  Open();
  // Set after Open, because the price list belongs to the manager that this load created.
  garage_->allTrainsCosts[7] = 777;
  engine::Settings::SetInt("VideoCountStatus7", 6);
  struct Case {
    int train;
    const char* slots;
  };
  // An unlocked train shows slot 0, and a locked one slot 1 with its price and video count. Two
  // locked trains differ: the second shows 2+3 while its countdown runs, and the third shows 4
  // with its progress towards level 25.
  const Case cases[] = {{0, "0"}, {1, "2+3"}, {2, "4"}, {3, "1"}, {4, "0"}, {7, "1"}, {11, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.train);
    ShowTrain(c.train);
    EXPECT_EQ(Slots(), c.slots);
  }
  ShowTrain(7);
  EXPECT_EQ(garage_->currentTrainCost_Text->text(), "777");
  EXPECT_EQ(garage_->currentTrainVideoCount_Text->text(), "6");
  ShowTrain(2);
  EXPECT_EQ(garage_->freeTrainUnlockLevelText->text(), "25");
  EXPECT_FLOAT_EQ(garage_->freeTrainBar->fillAmount(), 10.0f / 25.0f);
  StaticClass::SetLevelsUnlocked(30);
  ShowTrain(2);
  // 30 of 25 levels would be 1.2, so the bar is capped at full.
  EXPECT_FLOAT_EQ(garage_->freeTrainBar->fillAmount(), 1.0f);
  // Reaching the level does not unlock the third train here; the reward popup does.
  EXPECT_FALSE(Unlocked(2));
}

TEST_F(UpgradeManagerTest, TheArrowsSlideOneTrainAtATimeAndStopAtTheEnds) {
  Open();
  Press("LeftArrow_Click");
  EXPECT_EQ(StaticClass::currentSelectedTrain, 0);
  EXPECT_TRUE(ArrowsTakePresses());
  // The left arrow reports each press, even at the end of the row where nothing moves.
  EXPECT_EQ(Count("upgrade_page_leftarrow"), 1);

  Press("RightArrow_Click");
  // The selection and the slots change at the press; only the models take time to follow.
  EXPECT_EQ(StaticClass::currentSelectedTrain, 1);
  EXPECT_EQ(Slots(), "2+3");
  EXPECT_EQ(ShownTrains(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(ArrowsTakePresses());
  // Presses are refused during a slide, which keeps a second move from starting on models that are
  // still under way.
  EXPECT_FALSE(ui_->Click("RightArrow_Click"));
  sim_.Seconds(1.0f);
  const engine::Vector3 leaving = garage_->allTrains[0]->transform().position();
  const engine::Vector3 coming = garage_->allTrains[1]->transform().position();
  EXPECT_LT(leaving.x, 0.0f);
  EXPECT_LT(leaving.z, 0.0f);
  EXPECT_GT(coming.x, 0.0f);
  EXPECT_GT(coming.z, 0.0f);
  // This brings the slide to 2.6 seconds, by which time it is over. All models must be back at the
  // origin, hidden ones included, so that the next slide starts from the right place.
  sim_.Seconds(1.6f);
  EXPECT_EQ(ShownTrains(), std::vector<int>{1});
  for (const engine::GameObject* model : garage_->allTrains) {
    EXPECT_EQ(model->transform().position(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
  }
  EXPECT_TRUE(ArrowsTakePresses());
  // A move reports nothing; only the right arrow that cannot move does.
  EXPECT_EQ(Count("upgrade_page_rightarrow"), 0);

  Press("LeftArrow_Click");
  EXPECT_EQ(StaticClass::currentSelectedTrain, 0);
  EXPECT_EQ(Count("upgrade_page_leftarrow"), 2);
  sim_.Seconds(2.6f);
  EXPECT_EQ(ShownTrains(), std::vector<int>{0});

  // Jumps to the last train without redrawing; the arrow only looks at the selection.
  StaticClass::currentSelectedTrain = 11;
  Press("RightArrow_Click");
  EXPECT_EQ(StaticClass::currentSelectedTrain, 11);
  EXPECT_TRUE(ArrowsTakePresses());
  EXPECT_EQ(Count("upgrade_page_rightarrow"), 1);
}

TEST_F(UpgradeManagerTest, GoldUnlocksTheShownTrainOnlyWhenThereIsEnough) {
  // One gold short of the price of 777 set below.
  engine::Settings::SetInt(StaticClass::TotalGold, 776);
  Open();
  // The garage's own price list decides, not the shared table.
  garage_->allTrainsCosts[3] = 777;
  ShowTrain(3);
  Press("Upgrade_Buy_Click");
  EXPECT_FALSE(Unlocked(3));
  EXPECT_EQ(StaticClass::GetTotalGold(), 776);
  EXPECT_EQ(toast_->toastText->text(), "Not Having Enough Gold To Unlock");
  EXPECT_EQ(Slots(), "1");
  EXPECT_EQ(Count("upgrade_page_buy"), 1);

  // 776 + 1 is exactly the price, so this also checks that an equal amount is enough and leaves 0.
  StaticClass::AddGold(1, false);
  Press("Upgrade_Buy_Click");
  EXPECT_TRUE(Unlocked(3));
  EXPECT_EQ(StaticClass::GetTotalGold(), 0);
  EXPECT_EQ(garage_->totalGoldText->text(), "0");
  EXPECT_EQ(Slots(), "0");
  EXPECT_EQ(Count("upgrade_page_buy"), 2);
  // An unlocked train is never paid for again.
  StaticClass::AddGold(5000, false);
  // Called directly, because the buy slot is hidden for an unlocked train and the button cannot be
  // pressed.
  garage_->Upgrade_Buy_Click();
  EXPECT_EQ(StaticClass::GetTotalGold(), 5000);
}

TEST_F(UpgradeManagerTest, TheGoldLabelFollowsAFreeGoldVideo) {
  engine::Settings::SetInt(StaticClass::TotalGold, 300);
  Open();
  Press("Upgrade_FreeGoldBtn_Click");
  // Plays the part of a finished video. The amount is not fixed here; the label only has to agree
  // with the total.
  router_->DeliverReward(RewardType_Korvane::Coins);
  sim_.Frames(1);
  EXPECT_EQ(garage_->totalGoldText->text(), std::to_string(StaticClass::GetTotalGold()));
  EXPECT_GT(StaticClass::GetTotalGold(), 300);
}

TEST_F(UpgradeManagerTest, EachWatchedVideoCountsDownTheShownTrainUntilItUnlocks) {
  Open();
  ShowTrain(3);
  ASSERT_EQ(engine::Settings::GetInt("VideoCountStatus3", -1), 3);
  Press("UpgradeWatchVideo_Unlock_Click");
  EXPECT_EQ(hub_->RewardPlacement, RewardType_Korvane::Unlock);
  // A single press is enough for the test, as each delivered reward counts as one finished video:
  // 3 goes to 2, 1 and 0. The lock is checked before each delivery, so the train may open only
  // with the last one.
  for (int left = 2; left >= 0; --left) {
    SCOPED_TRACE(left);
    EXPECT_FALSE(Unlocked(3));
    router_->DeliverReward(RewardType_Korvane::Unlock);
    EXPECT_EQ(garage_->currentTrainVideoCount_Text->text(), std::to_string(left));
    EXPECT_EQ(engine::Settings::GetInt("VideoCountStatus3", -1), left);
  }
  EXPECT_TRUE(Unlocked(3));
  EXPECT_EQ(Slots(), "0");
  // A late success for a train already unlocked changes nothing.
  router_->DeliverReward(RewardType_Korvane::Unlock);
  EXPECT_EQ(engine::Settings::GetInt("VideoCountStatus3", -1), 0);
}

TEST_F(UpgradeManagerTest, TheSecondTrainUnlocksFortyEightHoursAfterTheFirstVisit) {
  Open();
  // 47:30:15 of 48 hours leaves 00:29:45, and the label shows one second less.
  now_ += hours(47) + minutes(30) + seconds(15);
  sim_.Frames(2);
  EXPECT_EQ(garage_->textTimer->text(), "00:29:44");
  EXPECT_FALSE(Unlocked(1));

  // It unlocks on the next physics step, also while another train is shown.
  ShowTrain(3);
  // The total is now 48:00:15, just past the end of the wait.
  now_ += minutes(30);
  sim_.Frames(2);
  EXPECT_TRUE(Unlocked(1));
  EXPECT_TRUE(garage_->secondTrainUnlocked);
  // The third index is still on show, so its own slot stays although another train has just been
  // unlocked.
  EXPECT_EQ(Slots(), "1");
  ShowTrain(1);
  EXPECT_EQ(Slots(), "0");
}

TEST_F(UpgradeManagerTest, TheCountdownReadsTheStoredStartAndNeverShowsMoreThanTheFullWait) {
  struct Case {
    const char* name;
    // Added to now_ to give the stored start, so a negative value lies in the past.
    Clock::duration startFromNow;
    const char* timer;
  };
  // A start an hour ago leaves 47 hours, shown as 46:59:59. A start two hours ahead would leave
  // 50, which is held to the full 48.
  const Case cases[] = {
      {"an hour ago", -hours(1), "46:59:59"},
      // A device clock behind the stored start: the full wait, not "51:118:111".
      {"two hours ahead", hours(2), "47:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before Open, because the countdown takes its start from the setting when the garage
    // loads.
    engine::Settings::SetString("Train2Timer", UpgradeManager::FormatLocalTime(now_ + c.startFromNow));
    Open();
    sim_.Frames(2);
    EXPECT_EQ(garage_->textTimer->text(), c.timer);
  }
  // A damaged start begins the wait again instead of holding the train back for ever.
  engine::Settings::SetString("Train2Timer", "not a date");
  Open();
  sim_.Frames(2);
  EXPECT_EQ(garage_->textTimer->text(), "47:59:59");
  EXPECT_EQ(engine::Settings::GetString("Train2Timer", ""), UpgradeManager::FormatLocalTime(now_));
  // A second train already unlocked runs no countdown.
  Unlock(1);
  engine::Settings::SetString("Train2Timer", UpgradeManager::FormatLocalTime(now_ - hours(100)));
  Open();
  EXPECT_TRUE(garage_->secondTrainUnlocked);
}

TEST_F(UpgradeManagerTest, AClockSetBackNeverLengthensTheWait) {
  Open();
  // 48 less 10 leaves 38 hours, shown as 37:59:59.
  now_ += hours(10);
  sim_.Frames(2);
  EXPECT_EQ(garage_->textTimer->text(), "37:59:59");
  // Set back while the garage is up.
  now_ -= hours(5);
  sim_.Frames(2);
  EXPECT_EQ(garage_->textTimer->text(), "37:59:59");
  // Time counts on from the set-back clock, not from its earlier high point: one more hour takes
  // 38 down to 37.
  now_ += hours(1);
  sim_.Frames(2);
  EXPECT_EQ(garage_->textTimer->text(), "36:59:59");

  // Set back while the garage is closed (here, while the menu is up).
  ASSERT_TRUE(engine::SceneManager::LoadScene("MenuScene"));
  sim_.Frames(2);
  // The clock now lies 14 hours before the first visit. The 37 hours left must have been stored,
  // since the manager that counted them is gone.
  now_ -= hours(20);
  Open();
  sim_.Frames(2);
  EXPECT_EQ(garage_->textTimer->text(), "36:59:59");
  // Exactly the 37 hours that were left, so the wait ends here with nothing to spare.
  now_ += hours(37);
  sim_.Frames(2);
  EXPECT_TRUE(Unlocked(1));
}

TEST_F(UpgradeManagerTest, AShareUnlocksTheTrainShownAtThePressAfterItsDelay) {
  Open();
  ShowTrain(1);
  Press("SharetoUnlock");
  EXPECT_EQ(Count("upgrade_page_sharetounlock"), 1);
  EXPECT_FALSE(Unlocked(1));
  // Browsing away during the delay takes the unlock to no other train.
  Press("RightArrow_Click");
  // Long enough for the share's delay but shorter than the slide that is running, so the unlock
  // arrives while the next train is already selected.
  sim_.Seconds(0.8f);
  EXPECT_TRUE(Unlocked(1));
  EXPECT_FALSE(Unlocked(2));
  EXPECT_TRUE(garage_->secondTrainUnlocked);
  // The slot belongs to the third train, now selected; the late unlock must not redraw the page
  // for the train that was shared.
  EXPECT_EQ(Slots(), "4");
}

TEST_F(UpgradeManagerTest, SelectStartsTheRunWithTheShownTrain) {
  Unlock(4);
  Open();
  ShowTrain(3);
  // Called directly, since a locked train shows no select button. The call itself has to refuse.
  garage_->Upgrade_Select_Click();
  EXPECT_TRUE(StaticClass::sceneNameToLoad.empty());

  ShowTrain(4);
  Press("Upgrade_Select_Click");
  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
  EXPECT_TRUE(Shown(garage_->loadingPage));
  EXPECT_EQ(Count("upgrade_page_select"), 1);
  ASSERT_TRUE(Reaches("GamePlayScene"));
  sim_.Frames(2);
  // The static pointer must be cleared when the garage goes, or later scenes would reach a
  // destroyed manager.
  EXPECT_EQ(UpgradeManager::Instance, nullptr);
  ASSERT_NE(GamePlayManager::Instance, nullptr);
  ASSERT_NE(GamePlayManager::Instance->state().currentTrain, nullptr);
  // rfind with position 0 can match only at the start, so this tests for a prefix and allows any
  // ending on the object's name.
  EXPECT_EQ(GamePlayManager::Instance->state().currentTrain->name().rfind("Train_Violet Arrow", 0), 0u);
}

TEST_F(UpgradeManagerTest, AFreeRideNeedsAFinishedVideoAndItsRetryComesBackToTheGarage) {
  Open();
  const int train = FreeRideTrain();
  // The first train is unlocked from the start, so index 0 would be as wrong as finding none.
  ASSERT_GT(train, 0);
  for (int s = 0; s < 12; ++s) {
    SCOPED_TRACE(s);
    ShowTrain(s);
    EXPECT_EQ(Shown(garage_->freeRide_Btn), s == train);
  }
  ShowTrain(train);
  Press("Upgrade_FreeRideBtn_Click");
  EXPECT_EQ(hub_->RewardPlacement, RewardType_Korvane::FreeRide);
  EXPECT_EQ(Count("upgrade_page_freeride"), 1);
  // The press only asks for the video. The ride is granted by the delivered reward, so breaking
  // off the video gives nothing.
  EXPECT_FALSE(StaticClass::usedFreeRide);
  EXPECT_FALSE(Shown(garage_->freeRideSuccessPopup));

  router_->DeliverReward(RewardType_Korvane::FreeRide);
  EXPECT_TRUE(StaticClass::usedFreeRide);
  EXPECT_TRUE(Shown(garage_->freeRideSuccessPopup));
  EXPECT_FALSE(Shown(garage_->freeRide_Btn));
  for (const engine::GameObject* button : garage_->upgradePageAllBtns) EXPECT_FALSE(Shown(button));
  // The success popup stays up for at least this long before the loading page appears and a scene
  // is named.
  sim_.Seconds(3.9f);
  EXPECT_FALSE(Shown(garage_->loadingPage));
  EXPECT_TRUE(StaticClass::sceneNameToLoad.empty());
  ASSERT_TRUE(Reaches("GamePlayScene"));
  EXPECT_EQ(StaticClass::sceneNameToLoad, "GamePlayScene");
  sim_.Frames(2);
  // The ride uses the locked train and leaves it locked.
  EXPECT_EQ(StaticClass::currentSelectedTrain, train);
  EXPECT_FALSE(Unlocked(train));
  ASSERT_NE(PopupsHandler::Instance, nullptr);
  // The train is still locked, so a retry has to lead back to the garage instead of straight into
  // another run.
  PopupsHandler::Instance->LevelFail_Retry_Click();
  EXPECT_EQ(StaticClass::sceneNameToLoad, "UpgradeScene");
  ASSERT_TRUE(Reaches("UpgradeScene"));
  sim_.Frames(1);
  // Opening the garage ends the free ride; otherwise the next run would still count as one.
  EXPECT_FALSE(StaticClass::usedFreeRide);
}

TEST_F(UpgradeManagerTest, WithEveryTrainUnlockedThereIsNoFreeRide) {
  // Unlocked before Open, because the train for the free ride is picked as the garage loads.
  for (int i = 0; i < 12; ++i) Unlock(i);
  Open();
  EXPECT_TRUE(garage_->randomLockedTrainIndexName.empty());
  for (int s = 0; s < 12; ++s) {
    ShowTrain(s);
    EXPECT_FALSE(Shown(garage_->freeRide_Btn)) << s;
  }
}

TEST_F(UpgradeManagerTest, HomeGoesBackToTheMenuWithTheFirstTrain) {
  Unlock(4);
  Open();
  ShowTrain(4);
  Press("Upgrade_Home_Click");
  // The unlocked train 4 was on show, but leaving for the menu drops the browsing selection.
  EXPECT_EQ(StaticClass::currentSelectedTrain, 0);
  EXPECT_EQ(StaticClass::sceneNameToLoad, "MenuScene");
  EXPECT_TRUE(Shown(garage_->loadingPage));
  EXPECT_EQ(Count("upgrade_page_home"), 1);
}

TEST_F(UpgradeManagerTest, TheGoldPageTakesThePageButtonsAwayUntilItGivesThemBack) {
  Open();
  Press("Upgrade_TotalGoldBtn_Click");
  EXPECT_EQ(Count("upgrade_page_packs"), 1);
  for (const engine::GameObject* button : garage_->upgradePageAllBtns) EXPECT_FALSE(Shown(button));
  // The page that covered the garage calls this on closing; the buttons do not come back by
  // themselves.
  garage_->OnAllUpgradePageButtons();
  for (const engine::GameObject* button : garage_->upgradePageAllBtns) EXPECT_TRUE(Shown(button));

  // Until now shopPage was unset and the press only hid the buttons. With a page wired, the same
  // press also opens it.
  engine::GameObject* shop = engine::GameObject::Create("ShopPage");
  garage_->shopPage = shop;
  Press("Upgrade_TotalGoldBtn_Click");
  EXPECT_TRUE(shop->activeSelf());
  garage_->Upgrade_ShopCloseBtn_Click();
  EXPECT_FALSE(shop->activeSelf());
}

TEST_F(UpgradeManagerTest, ThePageButtonsFlyInFromOffScreen) {
  Open();
  engine::GameObject* home = garage_->upgradePageAllBtns[0];
  engine::GameObject* right = garage_->upgradePageAllBtns[4];
  engine::GameObject* bar = garage_->upgradePageAllBtns[5];
  // The start places lie left of the screen, right of it and below it, still unchanged after the
  // two frames that Open steps.
  EXPECT_FLOAT_EQ(home->transform().position().x, -500.0f);
  EXPECT_FLOAT_EQ(right->transform().position().x, 2000.0f);
  EXPECT_FLOAT_EQ(bar->transform().position().y, -150.0f);
  // Only the direction of the flight is checked, not the final place, so the layout can change
  // without breaking this test.
  sim_.Seconds(1.5f);
  EXPECT_GT(home->transform().position().x, 0.0f);
  EXPECT_LT(right->transform().position().x, 2000.0f);
  EXPECT_GT(bar->transform().position().y, 0.0f);
}

TEST_F(UpgradeManagerTest, WithoutServicesTheGarageStillWorks) {
  // Loads the scene without Open, so there is no ad hub, no router and no toast panel.
  ASSERT_TRUE(engine::SceneManager::LoadScene(content::garage::UpgradeScene::kName));
  sim_.Frames(2);
  garage_ = UpgradeManager::Instance;
  ASSERT_NE(garage_, nullptr);
  ShowTrain(3);
  // These calls reach for the absent services, and each must return without them.
  garage_->UpgradeWatchVideo_Unlock_Click();
  garage_->Upgrade_FreeRideBtn_Click();
  garage_->Upgrade_FreeGoldBtn_Click();
  garage_->Upgrade_Buy_Click();
  garage_->SharetoUnlock();
  // Covers the share's delay, so the unlock it brings is also run without services.
  sim_.Seconds(1.0f);
  EXPECT_TRUE(Unlocked(3));
}

}  // namespace
