/*
 * Follows the gold pack page through its ways in and back. Opening it hides the buttons of the
 * page beneath, and going back must restore the right set, whether that is the menu, the store or
 * a garage, and refresh the gold shown there. The menu is loaded with 300 gold, so later totals
 * can be told apart from the starting one.
 */
#include "menu/mainmenu/ShopPage.h"

#include <gtest/gtest.h>

#include <string>

#include "menu/garage/UpgradeManager.h"
#include "menu/mainmenu/MenuSceneFixture.h"
#include "menu/mainmenu/StorePage.h"
#include "platform/ui/Text.h"

namespace {

class ShopPageTest : public menu_test::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    engine::Settings::SetInt(StaticClass::TotalGold, 300);
    VisitMenuPage();
    sim_.Seconds(1.5f);
    store_ = StorePage::_instance;
  }
  // Compares each button's own active flag, so a hidden parent page does not count. An empty list
  // passes for either value of shown.
  static bool AllShown(const std::vector<engine::GameObject*>& buttons, bool shown) {
    for (engine::GameObject* button : buttons) {
      if (button->activeSelf() != shown) return false;
    }
    return true;
  }

  StorePage* store_ = nullptr;
};

TEST_F(ShopPageTest, FromTheMenuItHidesTheMenuButtonsAndItsBackButtonBringsThemBackWithTheNewTotal) {
  Press("Menu_TotalGold_Click");
  EXPECT_TRUE(AllShown(page_->allBtns, false));
  EXPECT_TRUE(Shown(Page(2)));
  EXPECT_TRUE(Reported("menu_page_packs"));
  EXPECT_TRUE(Reported("unlock_pack_page"));

  // Gold won while the page is open: the hidden menu label catches up on the way back.
  StaticClass::AddGold(150, false);
  sim_.Seconds(0.5f);
  Press("ShopPage_Back_Click");
  EXPECT_FALSE(Shown(Page(2)));
  EXPECT_TRUE(Shown(Page(0)));
  EXPECT_TRUE(AllShown(page_->allBtns, true));
  EXPECT_EQ(page_->totalGoldText->text(), "450");
  EXPECT_TRUE(Reported("packs_page_back"));
}

TEST_F(ShopPageTest, FromTheStoreItGivesTheStoreButtonsBackAndLeavesTheMenuClosed) {
  Press("Menu_StorePage_Click");
  sim_.Seconds(0.5f);
  Press("Store_TotalGold_Click");
  EXPECT_TRUE(AllShown(store_->allBtns, false));
  EXPECT_TRUE(Shown(Page(2)));
  // Gives the page time to finish opening before its back button is pressed.
  sim_.Seconds(0.5f);

  Press("ShopPage_Back_Click");
  EXPECT_TRUE(Shown(Page(1)));
  EXPECT_TRUE(AllShown(store_->allBtns, true));
  // The menu page was already closed by the store, so the way back must not reopen it.
  EXPECT_FALSE(Shown(Page(0)));
  EXPECT_FALSE(Shown(Page(2)));
}

TEST_F(ShopPageTest, TheFreePackPaysOnlyForAFinishedVideo) {
  Press("Menu_TotalGold_Click");
  sim_.Seconds(0.5f);
  Press("ShopPage_Buy_Click");
  EXPECT_TRUE(Reported("pack_page_watchvideo"));
  // A video closed early leaves the 300 gold as it was; only the delivery that follows pays.
  router_->OnRewardVideoMiddleClosed();
  EXPECT_EQ(StaticClass::GetTotalGold(), 300);
  router_->DeliverReward(RewardType_Korvane::Coins);
  EXPECT_EQ(StaticClass::GetTotalGold(), 300 + BridgeManager_Korvane::kCoinsReward);
  // The label is compared with a literal, which ties the reward constant to 200: 300 + 200 = 500.
  EXPECT_EQ(ShopPage::_instance->totalGoldText->text(), "500");
}

TEST_F(ShopPageTest, BackInTheGarageRefreshesItsButtonsAndGold) {
  engine::GameObject* button = nullptr;
  engine::Text* gold = nullptr;
  UpgradeManager* garage = nullptr;
  // A small garage is built inside the menu scene, with just the one button and the label that the
  // way back should touch.
  Build([&] {
    engine::GameObject* holder = engine::GameObject::Create("Garage");
    button = engine::GameObject::Create("Upgrade_Buy_Click", &holder->transform());
    gold = engine::GameObject::Create("TotalGold", &holder->transform())->AddComponent<engine::Text>();
    garage = holder->AddComponent<UpgradeManager>();
    garage->upgradePageAllBtns = {button};
    garage->totalGoldText = gold;
  });
  // Instance is checked only after a frame has run, giving the new component a chance to register
  // itself.
  sim_.Frames(1);
  ASSERT_EQ(UpgradeManager::Instance, garage);
  // Both are put out of step on purpose: the button is hidden and the gold is written straight to
  // the settings, so the checks at the end show that going back did the refresh.
  button->SetActive(false);
  engine::Settings::SetInt(StaticClass::TotalGold, 777);

  Press("Menu_TotalGold_Click");
  sim_.Seconds(0.5f);
  Press("ShopPage_Back_Click");
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(gold->text(), "777");
}

}  // namespace
