/*
 * Runs the locker popup through named presses and stepped time and checks the gold, the key count
 * and what is on screen. SetUp builds the popup; a test then sets its starting values and calls
 * Open, which gives the activated popup one frame to react. Keys and total gold live outside the
 * popup, so they are set before it opens and read back through StaticClass.
 */
#include "outcome/popups/KeysOpenHandlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/pages/popups/RunPopups.h"
#include "outcome/popups/PopupSceneFixture.h"
#include "platform/ui/Text.h"

namespace {

class KeysOpenHandlersTest : public popup_test::PopupSceneTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because it makes canvas_, the run manager and the router.
    PopupSceneTest::SetUp();
    Build([&] { popup_ = content::BuildKeysOpenPopup(*canvas_); });
    handler_ = popup_->GetComponent<KeysOpenHandlers>();
    sim_.Frames(1);
  }

  void Open() {
    popup_->SetActive(true);
    sim_.Frames(1);
  }

  /// Opens the lockers with these indices one after the other; returns the gold they hold.
  int OpenLockers(std::initializer_list<int> lockers) {
    int sum = 0;
    for (int i : lockers) {
      // The amount is read before the press, so the sum is what the popup drew and not what the
      // press paid. The same index picks the reward and the control: locker 4 is pressed as
      // LockerClick4.
      sum += handler_->mCurrentRewards[static_cast<std::size_t>(i)];
      Press("LockerClick" + std::to_string(i));
    }
    return sum;
  }

  // Takes the parents into account too, so an object that is itself active under a hidden parent
  // counts as not shown.
  bool Shown(engine::GameObject* object) const { return object->activeInHierarchy(); }

  engine::GameObject* popup_ = nullptr;
  KeysOpenHandlers* handler_ = nullptr;
};

TEST_F(KeysOpenHandlersTest, ThreeKeysOpenThreeLockersThenTheRefillAndLaterTheCloseButtonAppear) {
  StaticClass::SetKeysCollected(3);
  SetGold(100);
  Open();
  EXPECT_FALSE(Shown(handler_->mGetMoreKeysBtn));
  EXPECT_FALSE(Shown(handler_->mNoThanksBtn));

  // Three quick clicks: each locker finishes its own opening.
  const int paid = OpenLockers({0, 4, 8});
  // No time has passed since the presses, so the gold must be credited at the click and not when
  // the opening animation ends.
  EXPECT_EQ(StaticClass::GetTotalGold(), 100 + paid);
  EXPECT_EQ(StaticClass::KeysCollected(), 0);
  EXPECT_TRUE(Shown(handler_->mGetMoreKeysBtn));
  EXPECT_FALSE(Shown(handler_->mNoThanksBtn));

  sim_.Seconds(1.0f);
  for (int i : {0, 4, 8}) {
    const auto slot = static_cast<std::size_t>(i);
    EXPECT_EQ(handler_->mAllLockersIcons[slot]->transform().localScale(), engine::Vector3::zero()) << i;
    EXPECT_TRUE(Shown(handler_->mAllLockersEffects[slot])) << i;
    EXPECT_TRUE(Shown(handler_->mAllCoinBlastEffects[slot])) << i;
    EXPECT_EQ(handler_->mTextAllLockersRewards[slot]->text(), "+ " + std::to_string(handler_->mCurrentRewards[slot]));
  }
  EXPECT_FALSE(Shown(handler_->mAllLockersEffects[1]));

  // An opened locker takes no second press; one clicked without a key opens nothing.
  EXPECT_FALSE(TryPress("LockerClick4"));
  // Press fails the test if nothing acts, so locker 1 does accept the click with no keys left. The
  // unchanged gold and count show that it neither pays nor opens.
  Press("LockerClick1");
  EXPECT_EQ(StaticClass::GetTotalGold(), 100 + paid);
  EXPECT_EQ(handler_->mOpenedLockers, 3);

  // Together with the second above this makes 2.1 s since the last key was spent, by which time
  // the close button must be up.
  sim_.Seconds(1.1f);
  EXPECT_TRUE(Shown(handler_->mNoThanksBtn));
  Press("NoThanksClick");
  EXPECT_FALSE(popup_->activeSelf());
  EXPECT_EQ(StaticClass::KeysCollected(), 0);
}

TEST_F(KeysOpenHandlersTest, OnlyAFinishedVideoRefillsTheKeysAndTheNinthLockerClosesThePopup) {
  StaticClass::SetKeysCollected(3);
  SetGold(0);
  Open();
  int paid = OpenLockers({0, 1, 2});

  Press("GetMoreKeysClick");
  // A video closed midway and a request that finds no ad must both leave the count at zero; the
  // keys come from DeliverReward.
  router_->OnRewardVideoMiddleClosed();
  router_->OnNoRewardedVideoAdsFound();
  EXPECT_EQ(StaticClass::KeysCollected(), 0);

  for (std::initializer_list<int> batch : {std::initializer_list<int>{3, 4, 5}, std::initializer_list<int>{6, 7, 8}}) {
    router_->DeliverReward(RewardType_Korvane::GetMoreKeys);
    EXPECT_EQ(StaticClass::KeysCollected(), 3);
    EXPECT_FALSE(Shown(handler_->mGetMoreKeysBtn));
    // The close button that was pending is called off.
    sim_.Seconds(2.5f);
    EXPECT_FALSE(Shown(handler_->mNoThanksBtn));
    paid += OpenLockers(batch);
  }
  EXPECT_EQ(StaticClass::GetTotalGold(), paid);
  EXPECT_EQ(handler_->mOpenedLockers, 9);

  // The popup must still be open 1.9 s after the ninth locker and closed by 2.1 s.
  sim_.Seconds(1.9f);
  EXPECT_TRUE(popup_->activeSelf());
  sim_.Seconds(0.2f);
  EXPECT_FALSE(popup_->activeSelf());
}

TEST_F(KeysOpenHandlersTest, EachShowingDrawsAmountsFromTheListAndOffersTheHighest) {
  // Four amounts for nine lockers, so amounts have to repeat within one showing.
  handler_->mLockersRewrads = {100, 150, 900, 200};
  for (int showing = 0; showing < 6; ++showing) {
    Open();
    const auto& drawn = handler_->mCurrentRewards;
    for (int amount : drawn) {
      EXPECT_NE(std::find(handler_->mLockersRewrads.begin(), handler_->mLockersRewrads.end(), amount),
                handler_->mLockersRewrads.end());
    }
    // The best reward is the maximum of the drawn amounts, not of the list: if 900 is not drawn,
    // the offer can be 200 at most.
    EXPECT_EQ(handler_->mHighestReward, *std::max_element(drawn.begin(), drawn.end()));
    EXPECT_EQ(handler_->mTextBestReward->text(), "+ " + std::to_string(handler_->mHighestReward));
    for (engine::Text* text : handler_->mTextAllLockersRewards) {
      EXPECT_EQ(text->transform().localScale(), engine::Vector3::zero());
    }
    popup_->SetActive(false);
  }
}

}  // namespace
