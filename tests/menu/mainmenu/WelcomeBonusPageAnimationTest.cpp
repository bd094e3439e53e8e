/*
 * Looks at the welcome bonus page, which a first visit opens: its entrance, the pulse of its claim
 * button and a payout that must happen only once. Set-up leaves the claimed flag unset, so the
 * visit lands on this page with 100 gold stored.
 */
#include "menu/mainmenu/WelcomeBonusPageAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/mainmenu/MenuSceneFixture.h"

namespace {

class WelcomeBonusPageAnimationTest : public menu_test::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    engine::Settings::SetInt(StaticClass::TotalGold, 100);
    Visit();
    bonus_ = Page(5)->GetComponent<WelcomeBonusPageAnimation>();
  }

  WelcomeBonusPageAnimation* bonus_ = nullptr;
};

TEST_F(WelcomeBonusPageAnimationTest, ItsElementsPopInThenTheClaimButtonPulses) {
  ASSERT_GE(bonus_->allUI.size(), 7u);
  EXPECT_TRUE(Reported("welcomebonus_page"));
  EXPECT_LT(bonus_->allUI[6]->transform().localScale().x, 0.01f);
  sim_.Seconds(0.8f);
  for (engine::GameObject* element : bonus_->allUI) EXPECT_FLOAT_EQ(element->transform().localScale().x, 1.0f);
  // At 1.15 s the pulse is near its peak of 1.15 times full size; 0.3 s later it is back at rest.
  sim_.Seconds(0.35f);
  EXPECT_NEAR(bonus_->allUI[6]->transform().localScale().x, 1.15f, 0.02f);
  sim_.Seconds(0.3f);
  EXPECT_NEAR(bonus_->allUI[6]->transform().localScale().x, 1.0f, 0.02f);
}

TEST_F(WelcomeBonusPageAnimationTest, TheClaimPaysFiveHundredOnceAndOpensTheMenu) {
  std::vector<std::string> toasts;
  StaticClass::toastHook = [&toasts](const std::string& text) { toasts.push_back(text); };
  sim_.Seconds(1.0f);
  Press("WelcomeBonus_Claim_Click");
  EXPECT_EQ(StaticClass::GetTotalGold(), 600);
  EXPECT_FALSE(Shown(Page(5)));
  EXPECT_TRUE(Shown(Page(0)));
  EXPECT_TRUE(Reported("welcomebonus_page_claim"));
  EXPECT_EQ(toasts, (std::vector<std::string>{"500 Gold Added Successfully"}));

  // Called directly because the page is now closed. A second claim must leave the total at 600,
  // and so must another visit.
  bonus_->WelcomeBonus_Claim_Click();
  EXPECT_EQ(StaticClass::GetTotalGold(), 600);
  Visit();
  EXPECT_FALSE(Shown(Page(5)));
  EXPECT_EQ(StaticClass::GetTotalGold(), 600);
}

}  // namespace
