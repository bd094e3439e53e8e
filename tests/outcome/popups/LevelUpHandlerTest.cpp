/*
 * Follows a level-up from being earned to being claimed. EarnLevelUp stores the raised level and
 * the gold owed, CheckLevelUP opens the popup while gold is owed, and ClaimClick pays it out
 * before the popup closes and may hand over to the free-train popup. The stored values change
 * ahead of the labels, which catch up as the animation runs, so the tests check the two separately
 * at set times.
 */
#include "outcome/popups/LevelUpHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "content/pages/popups/RunPopups.h"
#include "outcome/PopupsHandler.h"
#include "outcome/popups/PopupSceneFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

class LevelUpHandlerTest : public popup_test::PopupSceneTest {
 protected:
  // Called by the tests and not from SetUp, so that settings such as LockStatus2 can be stored
  // before the popups are built.
  void MakePopups() {
    Build([&] {
      popup_ = content::BuildLevelUpPopup(*canvas_);
      rewardTrain_ = content::BuildRewardTrainPopup(*canvas_);
      pages_ = engine::GameObject::Create("Pages")->AddComponent<PopupsHandler>();
      pages_->levelUpPopup = popup_;
      pages_->rewardTrainPopup = rewardTrain_;
    });
    sim_.Frames(1);
    handler_ = popup_->GetComponent<LevelUpHandler>();
  }

  engine::GameObject* popup_ = nullptr;
  engine::GameObject* rewardTrain_ = nullptr;
  PopupsHandler* pages_ = nullptr;
  LevelUpHandler* handler_ = nullptr;
};

/// Parameter: whether the free train is already owned when the popup closes.
class LevelUpClaimTest : public LevelUpHandlerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelUpClaimTest, FirstLevelUpRaisesTheLevelAtOnceFillsTheBarAndPaysTwoHundredOnTheClaim) {
  const bool trainOwned = GetParam();
  engine::Settings::SetInt("LockStatus2", trainOwned ? 1 : 0);
  SetGold(100);
  MakePopups();

  // Earned as the complete page opens: the level and the gold owed are stored before any popup.
  handler_->EarnLevelUp();
  EXPECT_EQ(StaticClass::UserExperienceLevel(), 2);
  EXPECT_EQ(StaticClass::LevelUpRewardOwed(), 200);
  EXPECT_EQ(StaticClass::GetTotalGold(), 100);

  pages_->CheckLevelUP();
  sim_.Frames(1);
  // The popup opens on the level before the raise: the stored level is already 2, while the labels
  // still read L1, L2 and 1.
  EXPECT_EQ(handler_->textCurrentLevel->text(), "L1");
  EXPECT_EQ(handler_->textNextLevel->text(), "L2");
  EXPECT_EQ(handler_->textUserCurrentLevel->text(), "1");
  EXPECT_EQ(handler_->textRewardAmount->text(), "200");
  EXPECT_EQ(handler_->textTotalGold->text(), "100");
  EXPECT_FALSE(handler_->claimBtn->activeSelf());

  // At 1.6 s the bar is full but a claim is still refused; 0.2 s later the level label changes and
  // the claim is accepted.
  sim_.Seconds(1.6f);
  EXPECT_FLOAT_EQ(handler_->barFill->fillAmount(), 1.0f);
  EXPECT_FALSE(TryPress("ClaimClick"));

  // The claim button comes with the raised level.
  sim_.Seconds(0.2f);
  EXPECT_EQ(handler_->textUserCurrentLevel->text(), "2");
  EXPECT_TRUE(levelUpSound_->isPlaying());

  Press("ClaimClick");
  // The stored total rises at the press, whereas the label is given about a second to count from
  // 100 to 300.
  EXPECT_EQ(StaticClass::GetTotalGold(), 300);
  EXPECT_EQ(StaticClass::LevelUpRewardOwed(), 0);
  EXPECT_FALSE(handler_->claimBtn->activeSelf());
  EXPECT_TRUE(handler_->coinEffectParent->activeSelf());
  sim_.Seconds(1.05f);
  EXPECT_EQ(handler_->textTotalGold->text(), "300");
  EXPECT_TRUE(popup_->activeSelf());

  // By 1.55 s after the claim the popup has closed. The free-train popup follows if LockStatus2
  // was 0 and stays away if it was 1.
  sim_.Seconds(0.5f);
  EXPECT_FALSE(popup_->activeSelf());
  EXPECT_EQ(rewardTrain_->activeSelf(), !trainOwned);
  // Checked again after closing, because the close must not pay the reward or raise the level a
  // second time.
  EXPECT_EQ(StaticClass::GetTotalGold(), 300);
  EXPECT_EQ(StaticClass::UserExperienceLevel(), 2);

  // Claimed, it is not offered again.
  rewardTrain_->SetActive(false);
  pages_->CheckLevelUP();
  sim_.Frames(1);
  EXPECT_FALSE(popup_->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(FreeTrain, LevelUpClaimTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Owned" : "Locked"; });

TEST_F(LevelUpHandlerTest, RewardGrowsWithTheExperienceLevel) {
  struct Case {
    int level;
    int basic;
    int increment;
    int reward;
  };
  // The reward is the basic amount plus the increment times the level before the raise: level 3
  // with 50 and 20 gives 50 + 3 * 20 = 170.
  const Case cases[] = {{1, 100, 100, 200}, {2, 100, 100, 300}, {5, 100, 100, 600}, {3, 50, 20, 170}};
  MakePopups();
  for (const Case& c : cases) {
    // Set anew for each row, since EarnLevelUp reads this level and then raises it by one.
    StaticClass::SetUserExperienceLevel(c.level);
    SetGold(0);
    handler_->basicReward = c.basic;
    handler_->increamentReward = c.increment;
    handler_->EarnLevelUp();
    popup_->SetActive(true);
    sim_.Seconds(1.8f);
    Press("ClaimClick");
    EXPECT_EQ(StaticClass::GetTotalGold(), c.reward) << "level " << c.level;
    EXPECT_EQ(handler_->textRewardAmount->text(), std::to_string(c.reward));
    EXPECT_EQ(StaticClass::UserExperienceLevel(), c.level + 1);
    sim_.Seconds(1.6f);
    // Ends the test here if the popup is still open, because the next row needs SetActive(true) to
    // be a fresh opening.
    ASSERT_FALSE(popup_->activeSelf());
  }
}

}  // namespace
