/*
 * Checks the gift box popup from opening to closing, with or without a finished video. SetUp
 * builds the popup and empties the purse, so the total gold afterwards is exactly what the box
 * paid. Tests activate the popup, step simulated time past its delays, and answer the video
 * request through the reward router.
 */
#include "outcome/popups/GiftBoxHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "content/pages/popups/RunPopups.h"
#include "outcome/popups/PopupSceneFixture.h"
#include "platform/ui/Text.h"

namespace {

class GiftBoxHandlerTest : public popup_test::PopupSceneTest {
 protected:
  void SetUp() override {
    PopupSceneTest::SetUp();
    Build([&] { popup_ = content::BuildGiftBoxPopup(*canvas_); });
    handler_ = popup_->GetComponent<GiftBoxHandler>();
    sim_.Frames(1);
    SetGold(0);
  }

  // Looks at the whole parent chain, so every part counts as hidden once the popup itself is
  // closed.
  bool Shown(engine::GameObject* object) const { return object->activeInHierarchy(); }

  engine::GameObject* popup_ = nullptr;
  GiftBoxHandler* handler_ = nullptr;
};

TEST_F(GiftBoxHandlerTest, OffersTheCloseButtonAfterThreeSecondsAndPaysNothingWithoutAFinishedVideo) {
  popup_->SetActive(true);
  sim_.Seconds(2.9f);
  EXPECT_FALSE(Shown(handler_->mNoThanksBtn));
  sim_.Seconds(0.2f);
  EXPECT_TRUE(Shown(handler_->mNoThanksBtn));

  // The open button asks for a video; one closed early or never ready pays nothing.
  Press("OpenClick");
  router_->OnRewardVideoMiddleClosed();
  router_->OnNoRewardedVideoAdsFound();
  sim_.Seconds(5.0f);
  EXPECT_EQ(StaticClass::GetTotalGold(), 0);
  EXPECT_TRUE(Shown(handler_->mOpenBtn));
  EXPECT_TRUE(popup_->activeSelf());
  // The attention loop stays stopped and the box at rest.
  EXPECT_FALSE(handler_->IsInvoking("DoAnim"));
  EXPECT_FALSE(handler_->IsInvoking("ResetAnim"));
  EXPECT_EQ(handler_->GiftBoxTop->transform().localPosition(), handler_->giftBoxTopPos);

  Press("NoThanksClick");
  EXPECT_FALSE(popup_->activeSelf());
}

TEST_F(GiftBoxHandlerTest, ATryBeforeTheCloseButtonStillLeavesAWayOut) {
  popup_->SetActive(true);
  sim_.Seconds(1.0f);
  Press("OpenClick");
  // Counted from the press, not from the opening, so the button is due even if the try made the
  // three-second wait start anew.
  sim_.Seconds(3.1f);
  EXPECT_TRUE(Shown(handler_->mNoThanksBtn));
}

TEST_F(GiftBoxHandlerTest, AFinishedVideoOpensTheBoxPaysOneAmountThenBurstsCoinsAndCloses) {
  popup_->SetActive(true);
  sim_.Seconds(1.0f);
  Press("OpenClick");
  router_->DeliverReward(RewardType_Korvane::GiftBox);
  EXPECT_FALSE(Shown(handler_->mOpenBtn));
  EXPECT_FALSE(Shown(handler_->mNoThanksBtn));
  EXPECT_FALSE(Shown(handler_->mTitle));
  EXPECT_TRUE(Shown(handler_->Portal));
  EXPECT_EQ(StaticClass::GetTotalGold(), 0);

  sim_.Seconds(1.05f);
  // The amount is one of four, so the test reads what was paid and holds the label and the final
  // total to it.
  const int paid = StaticClass::GetTotalGold();
  EXPECT_TRUE(paid == 100 || paid == 150 || paid == 200 || paid == 250) << paid;
  EXPECT_EQ(handler_->mTextReward->text(), "+ " + std::to_string(paid));
  EXPECT_TRUE(Shown(handler_->mCoinImage));
  EXPECT_FALSE(Shown(handler_->GiftBoxTop));
  EXPECT_FALSE(Shown(handler_->GiftBoxDown));

  // The bursts follow one by one, 0.5 s apart.
  engine::GameObject* bursts[] = {handler_->Coins1, handler_->Coins2, handler_->Coins3};
  for (int shown = 1; shown <= 3; ++shown) {
    sim_.Seconds(0.5f);
    // After burst 2, for example, Coins1 and Coins2 must be shown and Coins3 not yet.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(bursts[i]), i < shown) << "after burst " << shown << ", burst " << i + 1;
  }
  EXPECT_TRUE(popup_->activeSelf());
  EXPECT_FALSE(Shown(handler_->mNoThanksBtn));
  sim_.Seconds(1.6f);
  EXPECT_FALSE(popup_->activeSelf());
  // The same total at the end shows that the coin bursts are only for the eye and pay nothing
  // more.
  EXPECT_EQ(StaticClass::GetTotalGold(), paid);
}

TEST_F(GiftBoxHandlerTest, HidingStopsTheAttentionLoopAndShowingAgainStartsAtRest) {
  popup_->SetActive(true);
  sim_.Seconds(0.3f);
  // Hidden at 0.3 s, in the middle of the lid's first lift, so the next showing has a moved box to
  // put back.
  popup_->SetActive(false);
  EXPECT_FALSE(handler_->IsInvoking("DoAnim"));
  EXPECT_FALSE(handler_->IsInvoking("ResetAnim"));
  sim_.Seconds(3.0f);

  popup_->SetActive(true);
  EXPECT_EQ(handler_->GiftBoxTop->transform().localPosition(), handler_->giftBoxTopPos);
  EXPECT_EQ(handler_->GiftBoxDown->transform().localScale(), engine::Vector3::one());
  sim_.Seconds(0.6f);
  // The lid lifts by 63 within the first half second of the loop.
  EXPECT_NEAR(handler_->GiftBoxTop->transform().localPosition().y, handler_->giftBoxTopPos.y + 63.0f, 0.01f);
  EXPECT_TRUE(handler_->IsInvoking("ResetAnim"));
}

}  // namespace
