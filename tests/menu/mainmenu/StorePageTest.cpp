/*
 * Exercises the store page as reached from the menu: its entrance, its free gold video and its way
 * back. Set-up ends with the press that opens the store, so each test starts at the first moment
 * of the entrance, and those that press a store button first wait half a second for it to finish.
 */
#include "menu/mainmenu/StorePage.h"

#include <gtest/gtest.h>

#include "menu/mainmenu/MenuSceneFixture.h"
#include "platform/ui/Text.h"

namespace {

class StorePageTest : public menu_test::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    // Stored before the visit, so that the labels pick it up when they are first filled.
    engine::Settings::SetInt(StaticClass::TotalGold, 120);
    VisitMenuPage();
    sim_.Seconds(1.5f);
    store_ = StorePage::_instance;
    Press("Menu_StorePage_Click");
  }

  StorePage* store_ = nullptr;
};

TEST_F(StorePageTest, OpeningGrowsItsButtonsInOneAfterAnotherAndShowsTheTotal) {
  ASSERT_EQ(store_->allBtns.size(), 3u);
  EXPECT_EQ(store_->totalGoldText->text(), "120");
  EXPECT_TRUE(Reported("store_page"));
  // 0.05 s apart, 0.25 s each: after 0.2 s the first is nearly grown and the last still small.
  sim_.Seconds(0.2f);
  EXPECT_GT(store_->allBtns[0]->transform().localScale().x, 0.5f);
  EXPECT_LT(store_->allBtns[2]->transform().localScale().x, store_->allBtns[0]->transform().localScale().x);
  // The third button starts at 0.10 s and is done at 0.35 s, so all three are full size by 0.5 s.
  sim_.Seconds(0.3f);
  for (engine::GameObject* button : store_->allBtns) EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(StorePageTest, FreeGoldPaysForAFinishedVideoAndTheTotalFollows) {
  sim_.Seconds(0.5f);
  Press("Store_FreeGold_Click");
  EXPECT_TRUE(Reported("store_page_watchvideo"));
  EXPECT_EQ(StaticClass::GetTotalGold(), 120);
  router_->DeliverReward(RewardType_Korvane::Coins);
  // 120 + 200 for the finished video; the press alone paid nothing.
  EXPECT_EQ(StaticClass::GetTotalGold(), 320);
  EXPECT_EQ(store_->totalGoldText->text(), "320");
}

TEST_F(StorePageTest, CloseReturnsToTheMenuPage) {
  sim_.Seconds(0.5f);
  Press("StorePage_Close_Click");
  EXPECT_FALSE(Shown(Page(1)));
  EXPECT_TRUE(Shown(Page(0)));
  EXPECT_TRUE(Reported("store_page_close"));
}

}  // namespace
