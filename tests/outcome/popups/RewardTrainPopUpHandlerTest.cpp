/*
 * Checks the popup that shows progress towards the free train at level 25. OpenAfterLevel sets the
 * level values first and then activates the popup, since the bar, the percent and the choice
 * between the OK and use buttons follow from them. The tests then read the display or press the
 * button offered.
 */
#include "outcome/popups/RewardTrainPopUpHandler.h"

#include <gtest/gtest.h>

#include "content/pages/popups/RunPopups.h"
#include "outcome/popups/PopupSceneFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

class RewardTrainPopUpHandlerTest : public popup_test::PopupSceneTest {
 protected:
  void SetUp() override {
    PopupSceneTest::SetUp();
    Build([&] { popup_ = content::BuildRewardTrainPopup(*canvas_); });
    handler_ = popup_->GetComponent<RewardTrainPopUpHandler>();
    sim_.Frames(1);
  }

  /// Opens the popup after completing level and lets the bar fill.
  void OpenAfterLevel(int level) {
    StaticClass::currentLevelCompleted = level;
    // Completing a level leaves the next one unlocked, so level 25 gives 26 here.
    StaticClass::SetLevelsUnlocked(level + 1);
    popup_->SetActive(true);
    // The percent label is still hidden at 0.4 s; the further 0.2 s lets the bar reach its final
    // value.
    sim_.Seconds(0.4f);
    EXPECT_FALSE(handler_->rewardTrainFillPercent->gameObject().activeSelf());
    sim_.Seconds(0.2f);
  }

  engine::GameObject* popup_ = nullptr;
  RewardTrainPopUpHandler* handler_ = nullptr;
};

TEST_F(RewardTrainPopUpHandlerTest, BarAndPercentFollowTheLevelAndTheUseButtonComesAtTwentyFive) {
  struct Case {
    int level;
    float fill;
    const char* percent;
  };
  // The fill is the level divided by 25: level 10 gives 10 / 25 = 0.4, shown as 40%.
  const Case cases[] = {{5, 0.2f, "20%"}, {10, 0.4f, "40%"}, {15, 0.6f, "60%"}, {20, 0.8f, "80%"}, {25, 1.0f, "100%"}};
  for (const Case& c : cases) {
    OpenAfterLevel(c.level);
    EXPECT_FLOAT_EQ(handler_->rewardTrainFillBar->fillAmount(), c.fill) << c.level;
    EXPECT_EQ(handler_->rewardTrainFillPercent->text(), c.percent);
    EXPECT_EQ(handler_->BtnOK->activeSelf(), c.level < 25) << c.level;
    EXPECT_EQ(handler_->BtnUse->activeSelf(), c.level >= 25) << c.level;
    // Hidden again so that the next row's activation is a new opening.
    popup_->SetActive(false);
  }
}

TEST_F(RewardTrainPopUpHandlerTest, OkBeforeTheLevelUnlocksNothing) {
  OpenAfterLevel(10);
  Press("OkBtn");
  EXPECT_FALSE(popup_->activeSelf());
  EXPECT_EQ(engine::Settings::GetInt("LockStatus2"), 0);
  EXPECT_EQ(StaticClass::currentSelectedTrain, 0);
}

TEST_F(RewardTrainPopUpHandlerTest, UseAtTwentyFiveUnlocksAndSelectsTheFreeTrain) {
  OpenAfterLevel(25);
  Press("UseBtn");
  EXPECT_FALSE(popup_->activeSelf());
  // The unlock is stored under the key for train 2, the same number that becomes the selected
  // train.
  EXPECT_EQ(engine::Settings::GetInt("LockStatus2"), 1);
  EXPECT_EQ(StaticClass::currentSelectedTrain, 2);
}

}  // namespace
