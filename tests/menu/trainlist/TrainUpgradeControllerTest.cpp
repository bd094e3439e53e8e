/*
 * Plays through the train list by pressing its buttons: it opens the list from the menu, picks
 * tiles, pays with gold or watched videos, and reads back the offered button, the glow, the tile
 * colours and the locks. State travels through the settings store, which holds a lock key for each
 * train, the total gold and one underscore-separated text of video counts. Locks are stored before
 * Open, while gold and video counts are also changed with the list already open and must be read
 * afresh at the next press. Video rewards are handed straight to the router, because the service
 * hub is offline.
 */
#include "menu/trainlist/TrainUpgradeController.h"

#include <gtest/gtest.h>

#include <string>

#include "outcome/RunPagesFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

/// The run scene's train list opened from its menu page, with the service hub offline.
class TrainUpgradeControllerTest : public pages_test::RunPagesTest {
 protected:
  // Level 5 makes the scene start on the menu page, where the upgrade button is; at level 3 it
  // would start on the run page instead.
  void Open() {
    MakeServices(false);
    StaticClass::SetLevelsUnlocked(5);
    MakeScene();
    list_ = pages_.trainUpgradeController;
    Press("MenuUpgradeClick");
    sim_.Seconds(0.3f);
  }
  static void Unlock(int train) { engine::Settings::SetInt("LockStatus" + std::to_string(train), 1); }
  // Only a stored 1 counts as unlocked; a missing key reads as 0 and so as locked.
  static bool Unlocked(int train) { return engine::Settings::GetInt("LockStatus" + std::to_string(train), 0) == 1; }
  /// Which of the four shared buttons shows.
  std::string Offer() const {
    if (Shown(list_->mButtonUnlock)) return "unlock";
    if (Shown(list_->mButtonAvailable)) return "select";
    if (Shown(list_->mButtonSelected)) return "selected";
    if (Shown(list_->mButtonVideoUnlock)) return "video";
    return "none";
  }
  // Gives the tile's index only if exactly one tile glows. Otherwise the count is folded into a
  // negative number, -100 for none and -102 for two, so a failed check tells how many glowed.
  int Glowing() const {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < list_->mRegularPacksGlow.size(); ++i) {
      if (list_->mRegularPacksGlow[i]->activeSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    }
    return count == 1 ? shown : -100 - count;
  }
  // Judged by scale and not by the active flag: an icon shrunk to half size or less counts as
  // gone.
  bool LockShown(int train) const {
    return list_->mRegularLockIcons[static_cast<std::size_t>(train)]->transform().localScale().x > 0.5f;
  }

  TrainUpgradeController* list_ = nullptr;
};

TEST_F(TrainUpgradeControllerTest, EachTileOffersWhatItsStateAllows) {
  // Train 0 is the current choice and train 3 is merely unlocked, which gives both the "selected"
  // and the "select" offer; the other trains stay locked.
  Unlock(0);
  Unlock(3);
  Open();
  EXPECT_EQ(TrainUpgradeController::Instance, list_);
  EXPECT_TRUE(Shown(list_->mRegularSet));
  EXPECT_FALSE(Shown(list_->mPremiumSet));
  EXPECT_EQ(Offer(), "selected");
  EXPECT_EQ(Glowing(), 0);
  EXPECT_TRUE(Reported("upgrade_page_regulartab"));

  struct Case {
    int train;
    const char* offer;
    const char* cost;
    const char* watched;
    const char* required;
  };
  // The position in the text is the train's index: train 2 has one video and train 9 has four. It
  // is written after opening, so pressing a tile has to read it again.
  engine::Settings::SetString("TrainsWatchedVideosCount", "0_0_1_0_0_0_0_0_0_4_0_0");
  // A null field leaves that label unchecked for the row. Train 2 is expected to read "1" and
  // "/2", one video watched of two needed.
  const Case cases[] = {
      {3, "select", nullptr, nullptr, nullptr},
      {1, "unlock", "/1000", nullptr, nullptr},
      {11, "unlock", "/25000", nullptr, nullptr},
      {2, "video", nullptr, "1", "/2"},
      {9, "video", nullptr, "4", "/5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.train);
    Press("RegularTrainClick" + std::to_string(c.train));
    EXPECT_EQ(list_->mTrainSelected, c.train);
    EXPECT_EQ(Offer(), c.offer);
    EXPECT_EQ(Glowing(), c.train);
    const auto matches = [](const engine::Text* label, const char* expected) {
      return expected == nullptr || label->text() == expected;
    };
    EXPECT_TRUE(matches(list_->mTextTrainCost, c.cost)) << list_->mTextTrainCost->text();
    EXPECT_TRUE(matches(list_->mTextVideoCount, c.watched)) << list_->mTextVideoCount->text();
    EXPECT_TRUE(matches(list_->mTextTotalVideoCount, c.required)) << list_->mTextTotalVideoCount->text();
  }
  EXPECT_FALSE(LockShown(0));
  EXPECT_FALSE(LockShown(3));
  EXPECT_TRUE(LockShown(1));
  // Pressing tiles moved the glow but not the choice, so tile 0 still has the selected colour
  // after train 9 was looked at last.
  EXPECT_EQ(list_->mRegularPacks[0]->color(), list_->mRegularSelectedColor);
  EXPECT_EQ(list_->mRegularPacks[3]->color(), list_->mRegularUnLockedColor);
  EXPECT_EQ(list_->mRegularPacks[1]->color(), list_->mRegularLockedColor);
}

TEST_F(TrainUpgradeControllerTest, GoldUnlocksATrainOnlyWhenThereIsEnough) {
  Unlock(0);
  // One short of the price of 1000: the press must leave the gold, the lock and the offer alone
  // and report nothing.
  engine::Settings::SetInt(StaticClass::TotalGold, 999);
  Open();
  Press("RegularTrainClick1");
  Press("RegularUnlockClick");
  EXPECT_FALSE(Unlocked(1));
  EXPECT_EQ(StaticClass::GetTotalGold(), 999);
  EXPECT_EQ(Offer(), "unlock");
  EXPECT_FALSE(Reported("upgrade_page_unlock"));

  // Raised while the list is open, so the next press has to read the total again; 1200 less 1000
  // leaves 200.
  engine::Settings::SetInt(StaticClass::TotalGold, 1200);
  Press("RegularUnlockClick");
  EXPECT_TRUE(Unlocked(1));
  EXPECT_EQ(StaticClass::GetTotalGold(), 200);
  EXPECT_EQ(Offer(), "select");
  EXPECT_FALSE(LockShown(1));
  EXPECT_TRUE(Reported("upgrade_page_unlock"));

  // Unlocking does not select: it takes this second press to make train 1 the current one and to
  // turn tile 0 back to merely unlocked.
  Press("RegularAvailableClick");
  EXPECT_EQ(StaticClass::currentSelectedTrain, 1);
  EXPECT_EQ(Offer(), "selected");
  EXPECT_EQ(list_->mRegularPacks[1]->color(), list_->mRegularSelectedColor);
  EXPECT_EQ(list_->mRegularPacks[0]->color(), list_->mRegularUnLockedColor);
}

TEST_F(TrainUpgradeControllerTest, WatchedVideosUnlockAVideoTrainAndAreNeverCapped) {
  Unlock(0);
  Open();
  Press("RegularTrainClick5");
  Press("RegularVideoUnlockClick");
  EXPECT_TRUE(Reported("upgrade_page_videounlock"));
  for (int watched = 1; watched <= 3; ++watched) {
    SCOPED_TRACE(watched);
    // Checked before each delivery, so the lock has to hold after one and two videos and open with
    // the third.
    EXPECT_FALSE(Unlocked(5));
    router_->DeliverReward(RewardType_Korvane::Unlock);
    EXPECT_EQ(list_->mTextVideoCount->text(), std::to_string(watched));
  }
  EXPECT_TRUE(Unlocked(5));
  EXPECT_EQ(Offer(), "select");
  EXPECT_EQ(StaticClass::TrainsWatchedVideosCount(), "0_0_0_0_0_3_0_0_0_0_0_0");

  // A count already at the requirement unlocks on the next video, and is still written back.
  engine::Settings::SetString("TrainsWatchedVideosCount", "0_0_7_0_0_3_0_0_0_0_0_0");
  Press("RegularTrainClick2");
  router_->DeliverReward(RewardType_Korvane::Unlock);
  // The reward counted for the tile last chosen, without the video button being pressed again:
  // train 2 went from 7 to 8 although it needs only two.
  EXPECT_TRUE(Unlocked(2));
  EXPECT_EQ(StaticClass::TrainsWatchedVideosCount(), "0_0_8_0_0_3_0_0_0_0_0_0");
}

TEST_F(TrainUpgradeControllerTest, APremiumChoiceTakesTheSelectionFromTheRegularTiles) {
  Unlock(0);
  Open();
  Press("PremiumTabClick");
  EXPECT_TRUE(Shown(list_->mPremiumSet));
  EXPECT_FALSE(Shown(list_->mRegularSet));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(list_->mPremiumButtonAvailable[static_cast<std::size_t>(i)]));

  Press("PremiumAvailableClick1");
  // Premium trains are numbered after the twelve regular ones, so premium tile 1 is train 12 + 1 =
  // 13.
  EXPECT_EQ(StaticClass::currentSelectedTrain, 13);
  EXPECT_EQ(list_->mTrainSelected, 13);
  EXPECT_TRUE(Shown(list_->mPremiumButtonSelected[1]));
  EXPECT_FALSE(Shown(list_->mPremiumButtonAvailable[1]));
  EXPECT_EQ(list_->mRegularPacks[0]->color(), list_->mRegularUnLockedColor);

  // Reopened, the list starts on the regular tab with train 0 chosen, offering to select it.
  Press("CloseClick");
  Press("MenuUpgradeClick");
  EXPECT_TRUE(Shown(list_->mRegularSet));
  EXPECT_EQ(list_->mTrainSelected, 0);
  EXPECT_EQ(Glowing(), 0);
  // Train 13 is still the current one at this point, so train 0 is highlighted but not yet
  // selected.
  EXPECT_EQ(Offer(), "select");
  Press("RegularAvailableClick");
  EXPECT_EQ(StaticClass::currentSelectedTrain, 0);
  Press("PremiumTabClick");
  // There is one current train for both tabs, so choosing regular train 0 must clear the premium
  // marks too.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(list_->mPremiumButtonSelected[static_cast<std::size_t>(i)]));
}

}  // namespace
