/*
 * Checks how the page manager picks and orders the reward popups. ShowKeysOpen chooses between the
 * lockers and the gift box from the keys, the completed level and the connection; CheckLevelUP
 * goes by the gold owed; ShowPopup and AfterPopups share one waiting line. The popups are the real
 * ones from the content builders, and the tests read their active state without playing them
 * through.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/pages/popups/RunPopups.h"
#include "outcome/PopupsHandler.h"
#include "outcome/popups/PopupSceneFixture.h"
#include "outcome/rules/LevelUp.h"
#include "services/hub/PluginManager.h"

namespace {

/// The page manager with the reward popups in its fields and a service hub for connectivity:
/// which popup a completion opens 1 s after the page appears, and every fifth level the
/// level-up.
class PopupsWiringTest : public popup_test::PopupSceneTest {
 protected:
  void SetUp() override {
    PopupSceneTest::SetUp();
    Build([&] {
      hub_ = engine::GameObject::Create("PluginManager")->AddComponent<PluginManager>();
      pages_ = engine::GameObject::Create("Pages")->AddComponent<PopupsHandler>();
      pages_->levelUpPopup = content::BuildLevelUpPopup(*canvas_);
      pages_->keysOpenPopup = content::BuildKeysOpenPopup(*canvas_);
      pages_->giftPopup = content::BuildGiftBoxPopup(*canvas_);
      pages_->rewardTrainPopup = content::BuildRewardTrainPopup(*canvas_);
    });
    sim_.Frames(1);
  }

  PluginManager* hub_ = nullptr;
  PopupsHandler* pages_ = nullptr;
};

TEST_F(PopupsWiringTest, ThreeKeysOpenTheLockersOtherwiseTheGiftBoxComesOnLevelsFourSevenTenOnline) {
  struct Case {
    int level;
    int keys;
    bool online;
    const char* expected;  ///< name of the popup shown, or "" for none
  };
  // Three keys win over the gift box, as level 7 with 3 keys shows, and the lockers need no
  // connection, as level 5 offline shows. With fewer keys the gift box needs both a listed level
  // and a connection, so level 10 with 2 keys opens nothing offline.
  const Case cases[] = {
      {4, 0, true, "GiftPopup"},      {7, 2, true, "GiftPopup"},  {10, 1, true, "GiftPopup"},
      {4, 0, false, ""},              {10, 2, false, ""},          {1, 0, true, ""},
      {5, 0, true, ""},               {6, 0, true, ""},            {7, 3, true, "KeysOpenPopup"},
      {5, 3, false, "KeysOpenPopup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", keys " + std::to_string(c.keys) + (c.online ? ", online" : ", offline"));
    // Closes what the row before opened, so that a popup found active belongs to this row.
    pages_->OffAllGamePopups();
    StaticClass::currentLevelCompleted = c.level;
    StaticClass::SetKeysCollected(c.keys);
    hub_->isInternetAvailable = c.online;
    // Called directly, without the page's delay, and no frame is run before the checks, so the
    // choice must take effect within the call.
    pages_->ShowKeysOpen();
    EXPECT_EQ(pages_->giftPopup->activeSelf(), std::string(c.expected) == "GiftPopup");
    EXPECT_EQ(pages_->keysOpenPopup->activeSelf(), std::string(c.expected) == "KeysOpenPopup");
  }
}

TEST_F(PopupsWiringTest, EveryFifthLevelEarnsALevelUpWhosePopupShowsWhileItsGoldIsOwed) {
  for (int level = 1; level <= 25; ++level) EXPECT_EQ(rules::EarnsLevelUp(level), level % 5 == 0) << level;

  pages_->CheckLevelUP();
  EXPECT_FALSE(pages_->levelUpPopup->activeSelf());
  // The owed gold alone brings the popup: no level is completed here and EarnLevelUp is not
  // called.
  StaticClass::SetLevelUpRewardOwed(200);
  pages_->CheckLevelUP();
  EXPECT_TRUE(pages_->levelUpPopup->activeSelf());
}

TEST_F(PopupsWiringTest, PopupsShowOneAtATimeInTheOrderAsked) {
  pages_->ShowPopup(pages_->giftPopup);
  pages_->ShowPopup(pages_->levelUpPopup);
  // The gift box is already showing, so this request must be dropped and not queued behind the
  // level-up.
  pages_->ShowPopup(pages_->giftPopup);
  bool stepRan = false;
  // Takes a place in the line like a popup does: after the level-up asked for before it, ahead of
  // the reward train asked for after it.
  pages_->AfterPopups([&] { stepRan = true; });
  pages_->ShowPopup(pages_->rewardTrainPopup);
  // Nothing has been closed yet, so running frames must not let a waiting popup through.
  sim_.Frames(2);
  EXPECT_TRUE(pages_->giftPopup->activeSelf());
  EXPECT_FALSE(pages_->levelUpPopup->activeSelf());

  // The flag in a row is the state after that popup closes. Closing the gift box leaves the step
  // waiting behind the level-up; closing the level-up runs the step and opens the reward train in
  // the same turn.
  const struct {
    engine::GameObject* closing;
    engine::GameObject* next;
    bool stepRan;
  } turns[] = {
      {pages_->giftPopup, pages_->levelUpPopup, false},
      {pages_->levelUpPopup, pages_->rewardTrainPopup, true},
      {pages_->rewardTrainPopup, nullptr, true},
  };
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.closing->name());
    turn.closing->SetActive(false);
    // One frame is enough for the manager to notice the closed popup and bring the next.
    sim_.Frames(1);
    if (turn.next) {
      EXPECT_TRUE(turn.next->activeSelf());
    }
    EXPECT_EQ(stepRan, turn.stepRan);
  }
  // The gift box asked twice showed once.
  EXPECT_FALSE(pages_->giftPopup->activeSelf());
}

}  // namespace
