/*
 * Covers the main menu page: when the gift box is on offer, how the buttons make their entrance,
 * and what each press opens, reports or loads. Whether a gift is offered depends on two stored
 * settings, a visit counter and a ready flag, so the gift tests set or read these around a scene
 * load. Reward videos are played out by calling the router directly with a finished, closed or
 * unavailable result.
 */
#include "menu/mainmenu/MenuPageAnimation.h"

#include <gtest/gtest.h>

#include <string>

#include "menu/mainmenu/MenuSceneFixture.h"
#include "animation/ButtonJumpAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

class MenuPageAnimationTest : public menu_test::MenuSceneTest {
 protected:
  // The button's bob must run exactly when it can be pressed. That is checked on every call, so a
  // caller asking about the offer also fails if the two disagree.
  bool GiftOffered() const {
    auto* jump = page_->menu_Gift_Button->GetComponent<ButtonJumpAnimation>();
    EXPECT_EQ(page_->menu_Gift_Button->interactable(), jump->enabled());
    return page_->menu_Gift_Button->interactable();
  }
  static int MenuCount() { return engine::Settings::GetInt(StaticClass::InMenuCount); }
  static std::string GiftReady() { return engine::Settings::GetString(StaticClass::MenuGiftReady); }
};

TEST_F(MenuPageAnimationTest, AFreshInstallOffersTheGiftOnItsFirstVisit) {
  VisitMenuPage();
  // No counter was stored by this test, yet the first visit ends at 3, a multiple of three, which
  // is what makes the gift ready at once.
  EXPECT_EQ(MenuCount(), 3);
  EXPECT_EQ(GiftReady(), "true");
  EXPECT_TRUE(GiftOffered());
}

TEST_F(MenuPageAnimationTest, AfterAClaimTheGiftReturnsOnEveryThirdVisit) {
  // The state just after a claim: the flag is down and the counter rests on a multiple of three,
  // so the next gift is due at 6.
  engine::Settings::SetString(StaticClass::MenuGiftReady, "false");
  engine::Settings::SetInt(StaticClass::InMenuCount, 3);
  const struct {
    int count;
    bool offered;
  } visits[] = {{4, false}, {5, false}, {6, true}};
  for (const auto& v : visits) {
    VisitMenuPage();
    EXPECT_EQ(MenuCount(), v.count);
    EXPECT_EQ(GiftOffered(), v.offered) << "count " << v.count;
  }
  // A ready gift that was not taken waits, uncounted, on the next visit.
  VisitMenuPage();
  EXPECT_EQ(MenuCount(), 6);
  EXPECT_TRUE(GiftOffered());
}

TEST_F(MenuPageAnimationTest, TheGiftOpensOnlyAfterAFinishedVideo) {
  VisitMenuPage();
  Press("Menu_GiftBox_Click");
  EXPECT_TRUE(Reported("menu_page_watchvideo"));
  // Neither an abandoned video nor a missing one may use up the gift: the page stays shut, the
  // flag stays up and the button stays live.
  router_->OnRewardVideoMiddleClosed();
  router_->OnNoRewardedVideoAdsFound();
  sim_.Seconds(1.0f);
  EXPECT_FALSE(Shown(Page(4)));
  EXPECT_EQ(GiftReady(), "true");
  EXPECT_TRUE(GiftOffered());

  router_->DeliverReward(RewardType_Korvane::MenuGiftBox);
  EXPECT_TRUE(Shown(Page(4)));
  // The flag drops when the reward arrives, not when the button is pressed or the gold is claimed.
  EXPECT_EQ(GiftReady(), "false");
  EXPECT_FALSE(GiftOffered());
  EXPECT_TRUE(Reported("menu_page_watchvideo_success"));
}

TEST_F(MenuPageAnimationTest, ButtonsGrowInOrRiseFromBelowInTheirTurn) {
  // With and without a gift: a visit without one switches the gift button's bob off while the
  // button is still growing in, and it must still reach its full size.
  for (const bool giftVisit : {true, false}) {
    SCOPED_TRACE(giftVisit ? "gift ready" : "no gift");
    engine::Settings::SetString(StaticClass::MenuGiftReady, "false");
    // The visit adds one before deciding: a stored 2 becomes 3 and brings a gift, a stored 3
    // becomes 4 and does not.
    engine::Settings::SetInt(StaticClass::InMenuCount, giftVisit ? 2 : 3);
    VisitMenuPage();
    ASSERT_EQ(GiftOffered(), giftVisit);
    ASSERT_EQ(page_->allBtns.size(), 10u);
    // These buttons grow in place, so they start near zero scale, while the store button below is
    // checked by its height instead.
    for (int a : {0, 6, 8, 9}) {
      EXPECT_LT(page_->allBtns[static_cast<std::size_t>(a)]->transform().localScale().x, 0.01f) << "button " << a;
    }
    // The last riser waits 0.15 s for each place before it: still below the screen at first.
    engine::GameObject* store = page_->allBtns[7];
    EXPECT_FLOAT_EQ(store->transform().position().y, -50.0f);
    sim_.Seconds(1.5f);
    for (engine::GameObject* button : page_->allBtns) {
      EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f) << button->name();
    }
    EXPECT_GT(store->transform().position().y, 300.0f);
  }
}

TEST_F(MenuPageAnimationTest, EachButtonDoesItsPageChangeAndReportsIt) {
  const struct {
    const char* button;
    const char* event;
  } cases[] = {
      {"Menu_Achievements_Click", "menu_page_achievements"},
      {"Menu_Leaderboards_Click", "menu_leaderboard_clicked"},
      {"Menu_Rate_Click", "menu_page_rate"},
      {"Menu_MoreGames_Click", "menu_page_mg"},
      {"Menu_StorePage_Click", "menu_page_store"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // A new visit for each case puts the menu page back, whatever the previous press opened. The
    // store case comes last because the checks after the loop look at the page it leaves open.
    VisitMenuPage();
    sim_.Seconds(1.5f);
    Press(c.button);
    EXPECT_TRUE(Reported(c.event));
  }
  EXPECT_TRUE(Reported("menu_page"));
  // The store replaces the menu page.
  EXPECT_TRUE(Shown(Page(1)));
  EXPECT_FALSE(Shown(Page(0)));

  // The store has closed the menu page, so the language button needs a fresh visit.
  VisitMenuPage();
  Press("Menu_LanguageChange_Click");
  EXPECT_TRUE(Shown(Page(3)));
  Press("OnCloseClick");
  EXPECT_FALSE(Shown(Page(3)));
}

TEST_F(MenuPageAnimationTest, PlayAndGarageSilenceTheMenuAndLoadTheirScene) {
  const struct {
    const char* button;
    const char* scene;
    const char* event;
  } cases[] = {
      {"Menu_Start_Click", "GamePlayScene", "menu_page_play"},
      {"Menu_TrainSelection_Click", "UpgradeScene", "menu_page_upgrade"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    VisitMenuPage();
    Press(c.button);
    EXPECT_EQ(StaticClass::sceneNameToLoad, c.scene);
    // The sound object and loading page belong to the menu scene, so they are checked before time
    // runs on and the next scene takes over.
    EXPECT_FALSE(menu_->soundManager->activeSelf());
    EXPECT_TRUE(Shown(menu_->loadingPage));
    EXPECT_TRUE(Reported(c.event));
    sim_.Seconds(1.0f);
    EXPECT_EQ(ActiveScene(), c.scene);
  }
}

}  // namespace
