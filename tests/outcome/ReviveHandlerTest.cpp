/*
 * Checks the revive popup's five-second count up to its two ends: the count runs out and the level
 * fails, or a finished video resumes the run. Every test starts with Crash, which builds services,
 * scene and popup, then moves simulated time. Presses go through the UI, and the ad's answer is
 * given by calling the reward router directly, so no real video is needed.
 */
#include "outcome/ReviveHandler.h"

#include <gtest/gtest.h>

#include "RunPagesFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace {

/// A run that crashed for the first time: stopped, in the revive state, popup open.
class ReviveHandlerTest : public pages_test::RunPagesTest {
 protected:
  // The order matters: hub_ is null until MakeServices has run, and pages_ and run_ are filled by
  // MakeScene. Clearing the audio last lets Plays count only what sounds after the popup has
  // opened.
  void Crash(bool online) {
    MakeServices(online);
    // A video stands ready, so a watch-video press shows it.
    hub_->LoadedRewardedAd = ADS::ADMOB;
    MakeScene();
    revive_ = pages_.reviveHandler;
    run_->mutableState().startGame = false;
    run_->mutableState().inReviveState = true;
    handler_->ShowRevivePopup();
    audio_->Clear();
  }

  ReviveHandler* revive_ = nullptr;
};

TEST_F(ReviveHandlerTest, TheCountDownTicksFiveTimesThenFailsTheLevel) {
  Crash(false);
  EXPECT_EQ(ReviveHandler::Instance, revive_);
  EXPECT_FALSE(Shown(revive_->mNoThanksBtn));
  EXPECT_TRUE(Reported("preLF_page"));
  sim_.Seconds(2.1f);
  EXPECT_TRUE(Shown(revive_->mNoThanksBtn));
  EXPECT_EQ(revive_->countTimer, 3);
  // The fill loses a fifth per second, so 2.1 s leave 1 - 0.42 = 0.58.
  EXPECT_NEAR(revive_->imageFill1->fillAmount(), 1.0f - 0.2f * 2.1f, 0.02f);
  EXPECT_EQ(revive_->imageFill2->fillAmount(), revive_->imageFill1->fillAmount());

  sim_.Seconds(3.0f);
  EXPECT_EQ(Plays("Timer"), 5);
  EXPECT_FALSE(Shown(pages_.revivePopup));
  EXPECT_TRUE(run_->state().startGame);
  EXPECT_FALSE(StaticClass::usedRevive);
  EXPECT_TRUE(Reported("preLF_page_no_thanks"));
}

TEST_F(ReviveHandlerTest, AWatchedVideoFreezesTheCountAndItsSuccessResumesTheRunOnce) {
  Crash(true);
  sim_.Seconds(1.5f);
  Press("ResumeClick");
  EXPECT_TRUE(StaticClass::reviveClicked);
  EXPECT_TRUE(Reported("preLF_page_watch_video_resume"));
  const float fill = revive_->imageFill1->fillAmount();
  // Ten seconds outlast the whole count, so a count still running would have closed the popup.
  sim_.Seconds(10.0f);
  EXPECT_EQ(revive_->countTimer, 4);
  EXPECT_EQ(revive_->imageFill1->fillAmount(), fill);
  EXPECT_TRUE(Shown(pages_.revivePopup));

  router_->DeliverReward(RewardType_Korvane::Revive);
  EXPECT_FALSE(StaticClass::reviveClicked);
  EXPECT_TRUE(StaticClass::usedRevive);
  EXPECT_TRUE(run_->state().startGame);
  EXPECT_FALSE(run_->state().inReviveState);
  EXPECT_FALSE(Shown(pages_.revivePopup));
  EXPECT_TRUE(run_->gamePlayBgsound->isPlaying());
}

TEST_F(ReviveHandlerTest, AVideoClosedEarlyLetsTheCountGoOnFromWhereItStood) {
  Crash(true);
  sim_.Seconds(1.5f);
  Press("ResumeClick");
  sim_.Seconds(4.0f);
  router_->OnRewardVideoMiddleClosed();
  EXPECT_FALSE(StaticClass::reviveClicked);
  EXPECT_EQ(revive_->countTimer, 4);
  // The count had used 1.5 s before the press; 3.0 s more make 4.5 and show 1, and the next 1.2 s
  // carry it past five.
  sim_.Seconds(3.0f);
  EXPECT_TRUE(Shown(pages_.revivePopup));
  EXPECT_EQ(revive_->countTimer, 1);
  sim_.Seconds(1.2f);
  EXPECT_FALSE(Shown(pages_.revivePopup));
  EXPECT_FALSE(StaticClass::usedRevive);
}

TEST_F(ReviveHandlerTest, OfflineTheVideoButtonDoesNotStopTheCount) {
  Crash(false);
  Press("ResumeClick");
  EXPECT_FALSE(StaticClass::reviveClicked);
  EXPECT_EQ(toasts_.back(), "Internet Not Available");
  sim_.Seconds(5.1f);
  EXPECT_FALSE(Shown(pages_.revivePopup));
}

TEST_F(ReviveHandlerTest, ThePopupStandsStillWhileTimeIsStopped) {
  Crash(false);
  engine::Time::SetTimeScale(0.0f);
  sim_.Seconds(8.0f);
  EXPECT_EQ(revive_->countTimer, 5);
  EXPECT_TRUE(Shown(pages_.revivePopup));
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
