/*
 * Drives the gift claim page from a finished reward video to the page closing itself. Stored gold,
 * the menu label and the page's own label are compared at chosen simulated times, because the
 * payout, the count-up and the close happen at different moments after the claim. The draw of the
 * amount is also exercised by itself.
 */
#include "menu/mainmenu/GiftClaimHandler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menu/mainmenu/MenuSceneFixture.h"
#include "platform/ui/Text.h"

namespace {

class GiftClaimHandlerTest : public menu_test::MenuSceneTest {
 protected:
  // The order matters: the visit sets menu_, which Page() reads, and the wait lets the menu
  // buttons finish their entrance before one is pressed.
  void SetUp() override {
    MenuSceneTest::SetUp();
    VisitMenuPage();
    sim_.Seconds(1.5f);
    claim_ = Page(4)->GetComponent<GiftClaimHandler>();
  }
  void OpenAfterVideo() {
    Press("Menu_GiftBox_Click");
    router_->DeliverReward(RewardType_Korvane::MenuGiftBox);
  }

  GiftClaimHandler* claim_ = nullptr;
};

TEST_F(GiftClaimHandlerTest, TheBoxBobsUntilTheClaim) {
  engine::Settings::SetInt(StaticClass::TotalGold, 640);
  OpenAfterVideo();
  EXPECT_EQ(claim_->textTotalGold->text(), "640");
  EXPECT_FALSE(Shown(claim_->rewardCoins));
  // Read before time moves on, so it is the start of a one-second bob: 30 units up at 0.5 s, back
  // at 1 s.
  const float restY = claim_->giftBox->transform().localPosition().y;
  sim_.Seconds(0.5f);
  EXPECT_NEAR(claim_->giftBox->transform().localPosition().y, restY + 30.0f, 1.0f);
  sim_.Seconds(0.5f);
  EXPECT_NEAR(claim_->giftBox->transform().localPosition().y, restY, 1.0f);
}

TEST_F(GiftClaimHandlerTest, TheClaimPaysOneAmountCountsTheTotalUpAndCloses) {
  engine::Settings::SetInt(StaticClass::TotalGold, 1000);
  OpenAfterVideo();
  Press("ClaimClick");
  EXPECT_FALSE(Shown(claim_->claimBtn));
  // Brackets the payout: nothing is stored at 0.45 s after the press, the gold is there at 0.55 s.
  sim_.Seconds(0.45f);
  EXPECT_EQ(StaticClass::GetTotalGold(), 1000);

  sim_.Seconds(0.1f);
  const int paid = StaticClass::GetTotalGold() - 1000;
  EXPECT_TRUE(paid >= 150 && paid <= 550 && paid % 50 == 0) << paid;
  EXPECT_EQ(claim_->reward, paid);
  EXPECT_EQ(claim_->textReward->text(), std::to_string(paid));
  EXPECT_TRUE(Shown(claim_->rewardCoins));
  EXPECT_TRUE(Shown(claim_->coinEffect));
  EXPECT_EQ(page_->totalGoldText->text(), std::to_string(1000 + paid));
  // The page's own total still shows the old amount until it counts up.
  EXPECT_EQ(claim_->textTotalGold->text(), "1000");

  // The count starts 0.75 s after the payout and runs for 0.25 s.
  sim_.Seconds(0.6f);
  EXPECT_EQ(claim_->textTotalGold->text(), "1000");
  sim_.Seconds(0.4f);
  EXPECT_EQ(claim_->textTotalGold->text(), std::to_string(1000 + paid));
  // About 1.55 s after the press the page is still open; it has closed by 2.05 s.
  EXPECT_TRUE(Shown(Page(4)));
  sim_.Seconds(0.5f);
  EXPECT_FALSE(Shown(Page(4)));
  EXPECT_EQ(StaticClass::GetTotalGold(), 1000 + paid);
}

TEST_F(GiftClaimHandlerTest, EveryAmountOfTheTableCanBeDrawn) {
  std::set<int> drawn;
  // With nine equally likely amounts, 200 draws would miss one with a chance well below one in a
  // million.
  for (int i = 0; i < 200; ++i) {
    claim_->ShowRewardGold();
    drawn.insert(claim_->reward);
  }
  EXPECT_EQ(drawn, (std::set<int>{150, 200, 250, 300, 350, 400, 450, 500, 550}));
}

}  // namespace
