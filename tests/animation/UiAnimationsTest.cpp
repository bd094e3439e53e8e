/*
 * Steps a simulated engine by set amounts of time and compares the position, scale or angle of UI
 * objects with values worked out from each animation's timing. The sim_ member of the fixture
 * moves the clock, so an expectation depends on the sum of the steps before it, and inserting a
 * step shifts those that follow. Hiding and showing an object, or switching its component off and
 * on, is how the tests interrupt and restart a motion. Where settings must be in place before a
 * motion begins, the object is kept inactive until they are.
 */
#include <gtest/gtest.h>

#include "animation/ButtonJumpAnimation.h"
#include "animation/FlagPresentation.h"
#include "animation/GlowHandler.h"
#include "animation/PunchTweenAnimation.h"
#include "animation/TrainMovingUIAnimation.h"
#include "animation/TweenRotation.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Allows for rounding from adding up many frame steps. Coordinates that are set outright or must
// stay untouched are compared exactly instead.
constexpr float kTolerance = 1e-3f;

// GoogleTest builds a new fixture for each test, so the stepped engine starts afresh and no clock
// time carries over.
class UiAnimationsTest : public ::testing::Test {
 protected:
  testing_support::SteppedEngine sim_;
};

TEST_F(UiAnimationsTest, AJumpingButtonBobsThirtyUpAndBackAndStopsWhereItIsWhenSwitchedOff) {
  GameObject* button = GameObject::Create("GiftButton");
  button->transform().SetLocalPosition({7.0f, 100.0f, 0.0f});
  auto* jump = button->AddComponent<ButtonJumpAnimation>();

  // The rise of 30 takes half a second, so halfway through it the button is 15 above its 100.
  sim_.Seconds(0.25f);
  EXPECT_NEAR(button->transform().localPosition().y, 115.0f, kTolerance);
  sim_.Seconds(0.25f);
  EXPECT_NEAR(button->transform().localPosition().y, 130.0f, kTolerance);
  sim_.Seconds(0.5f);
  EXPECT_NEAR(button->transform().localPosition().y, 100.0f, kTolerance);
  EXPECT_EQ(button->transform().localPosition().x, 7.0f);

  // One bob lasts a second. This is a quarter second into the second one, at 115 again, and the
  // height must hold through the half second spent switched off.
  sim_.Seconds(0.25f);
  jump->SetEnabled(false);
  sim_.Seconds(0.5f);
  EXPECT_NEAR(button->transform().localPosition().y, 115.0f, kTolerance);

  // A new bob starts from where the old one stopped.
  jump->SetEnabled(true);
  // Half a second is a full rise, measured from the 115 where the button stopped: 115 + 30 = 145.
  sim_.Seconds(0.5f);
  EXPECT_NEAR(button->transform().localPosition().y, 145.0f, kTolerance);

  // Hidden at the top of a bob, at 145, the button starts a new rise when shown: 145 + 15 = 160.
  // Had the old bob simply carried on, it would be on its way down, at 130.
  button->SetActive(false);
  button->SetActive(true);
  sim_.Seconds(0.25f);
  EXPECT_NEAR(button->transform().localPosition().y, 160.0f, kTolerance);
}

TEST_F(UiAnimationsTest, APulseGrowsByItsValueAndAnInterruptedPulseGrowsFromTheSizeItHad) {
  GameObject* button = GameObject::Create("NextButton");
  // Inactive while the component is added, so that value is already 0.2 when the first pulse
  // starts.
  button->SetActive(false);
  auto* pulse = button->AddComponent<PunchTweenAnimation>();
  pulse->value = 0.2f;
  button->SetActive(true);

  // Growing takes 0.3 seconds and shrinking another 0.3, so the scale peaks at 1 + 0.2 and is back
  // at 1 after 0.6.
  sim_.Seconds(0.3f);
  EXPECT_NEAR(button->transform().localScale().x, 1.2f, kTolerance);
  EXPECT_NEAR(button->transform().localScale().z, 1.2f, kTolerance);
  sim_.Seconds(0.3f);
  EXPECT_NEAR(button->transform().localScale().y, 1.0f, kTolerance);

  // Halfway through the next growth the scale is 1.1. Hiding must freeze it there rather than
  // finish the pulse or put the size back.
  sim_.Seconds(0.15f);
  button->SetActive(false);
  sim_.Seconds(0.3f);
  EXPECT_NEAR(button->transform().localScale().x, 1.1f, kTolerance);

  // The pulse adds its 0.2 to the size it finds, 1.1, and so peaks at 1.3 and not at 1.2.
  button->SetActive(true);
  sim_.Seconds(0.3f);
  EXPECT_NEAR(button->transform().localScale().x, 1.3f, kTolerance);
}

// The menu's gift button flies in by scale and has its bob switched off on a visit without a
// gift; the level-complete buttons scale in while their pulse is off. Switching a helper off
// must leave the object's other tweens running.
TEST_F(UiAnimationsTest, SwitchingAHelperOffStopsOnlyItsOwnMotion) {
  // The helpers share no setup, so each row carries a function that adds its own and returns it as
  // a Component, which is enough to switch it off in the loop.
  const struct {
    const char* name;
    engine::Component* (*add)(GameObject*);
  } helpers[] = {
      {"jump", [](GameObject* o) -> engine::Component* { return o->AddComponent<ButtonJumpAnimation>(); }},
      {"pulse",
       [](GameObject* o) -> engine::Component* {
         auto* pulse = o->AddComponent<PunchTweenAnimation>();
         pulse->value = 0.2f;
         return pulse;
       }},
  };
  for (const auto& helper : helpers) {
    GameObject* button = GameObject::Create(helper.name);
    engine::Component* animation = helper.add(button);
    // Started before the helper is switched off, so that the switching off meets another tween on
    // the same object. Delay and time add up to 0.35 seconds, which the half second below covers.
    engine::Tween::ScaleFrom(button, {.from = Vector3::zero(), .time = 0.25f, .delay = 0.1f});
    animation->SetEnabled(false);
    sim_.Seconds(0.5f);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, kTolerance) << helper.name;
    EXPECT_NEAR(button->transform().localScale().y, 1.0f, kTolerance) << helper.name;
  }
}

class TrainMovingTest : public UiAnimationsTest {
 protected:
  // Leaves the train hidden with its drive configured, so that a test decides when the first
  // showing happens and where the picture stands before it.
  void SetUp() override {
    train_ = GameObject::Create("TrainPicture");
    train_->SetActive(false);
    drive_ = train_->AddComponent<TrainMovingUIAnimation>();
    drive_->mStartPos = {-300.0f, 10.0f, 0.0f};
    drive_->mEndPos = {300.0f, 50.0f, 0.0f};
    drive_->mTweenTime = 1.0f;
    drive_->mDelayTime = 0.5f;
  }
  Vector3 At() const { return train_->transform().localPosition(); }

  GameObject* train_ = nullptr;
  TrainMovingUIAnimation* drive_ = nullptr;
};

TEST_F(TrainMovingTest, OnlyTheFirstCrossingWaitsThenTheTrainDrivesAcrossAgainAndAgain) {
  // Placed away from mStartPos, so that the check after showing proves the drive itself put the
  // train there, before a single frame has run.
  train_->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  train_->SetActive(true);
  EXPECT_EQ(At(), drive_->mStartPos);

  sim_.Seconds(0.75f);  // a quarter second, then the first crossing's delay
  EXPECT_NEAR(At().x, -300.0f, kTolerance);
  // Half of the one-second crossing: -300 + 600 * 0.5 = 0.
  sim_.Seconds(0.5f);
  EXPECT_NEAR(At().x, 0.0f, kTolerance);
  // The height stays at the start's 10 although mEndPos has 50, as the crossing moves the train
  // along x alone.
  EXPECT_EQ(At().y, 10.0f);
  // Each later crossing starts at once from the start position.
  sim_.Seconds(1.0f);
  // The first crossing ran from 0.75 to 1.75 seconds, so at 2.25 the second is halfway. Had it
  // waited for mDelayTime as well, the train would still be at -300.
  EXPECT_NEAR(At().x, -300.0f + 600.0f * 0.5f, kTolerance);
  sim_.Seconds(1.0f);
  EXPECT_NEAR(At().x, -300.0f + 600.0f * 0.5f, kTolerance);

  // Shown again, it waits once more.
  train_->SetActive(false);
  train_->SetActive(true);
  EXPECT_EQ(At(), drive_->mStartPos);
  // A quarter second, the delay of 0.5 and half a crossing add up to 1.25.
  sim_.Seconds(1.25f);
  EXPECT_NEAR(At().x, 0.0f, kTolerance);
}

TEST_F(TrainMovingTest, HidingBeforeTheFirstCrossingStartsLeavesOneDriveOnTheNextShowing) {
  train_->SetActive(true);
  // Hidden inside the opening quarter second, so no crossing has been started yet. The half second
  // spent hidden is longer than what was left of that wait.
  sim_.Seconds(0.1f);
  train_->SetActive(false);
  sim_.Seconds(0.5f);
  train_->SetActive(true);

  sim_.Seconds(1.25f);
  EXPECT_NEAR(At().x, 0.0f, kTolerance);
  // 1.6 seconds after the showing, 0.85 of the first crossing is done.
  sim_.Seconds(0.35f);
  EXPECT_NEAR(At().x, -300.0f + 600.0f * 0.85f, kTolerance);
  // At 2.0 seconds the second crossing, begun at 1.75, is a quarter done. A drive left over from
  // the first showing would upset this timing.
  sim_.Seconds(0.4f);
  EXPECT_NEAR(At().x, -300.0f + 600.0f * 0.25f, kTolerance);
}

TEST_F(UiAnimationsTest, AGlowSitsBehindOrInFrontByTheHeadingOfItsTopmostObject) {
  struct Case {
    float rootHeading;
    float modelHeading;
    bool turnedRound;
  };
  // Both signs of a half turn count, while 179 degrees does not. In the third row only the model
  // is turned: the glow then faces backwards in the world, yet the root's heading decides.
  const Case cases[] = {
      {180.0f, 0.0f, true},
      {-180.0f, 0.0f, true},
      {0.0f, 180.0f, false},
      {90.0f, 0.0f, false},
      {179.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rootHeading);
    GameObject* train = GameObject::Create("Train");
    train->transform().SetLocalEulerAngles({0.0f, c.rootHeading, 0.0f});
    GameObject* model = GameObject::Create("Model", &train->transform());
    model->transform().SetLocalEulerAngles({0.0f, c.modelHeading, 0.0f});
    GameObject* glow = GameObject::Create("Glow", &model->transform());
    glow->SetActive(false);
    auto* handler = glow->AddComponent<GlowHandler>();
    glow->SetActive(true);
    // Compared with the handler's own pos1 and pos2, so the test holds whatever offsets they
    // contain.
    EXPECT_EQ(glow->transform().localPosition(), c.turnedRound ? handler->pos1 : handler->pos2);
  }
}

TEST_F(UiAnimationsTest, ASpinnerTurnsTwiceEveryTenSecondsAndStartsOverEachTime) {
  GameObject* spinner = GameObject::Create("Spinner");
  // A tilt about x, to show that the spin about y leaves the other angles alone.
  spinner->transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
  spinner->AddComponent<TweenRotation>();
  sim_.Frames(1);  // the spin is set up before the first frame

  // Two turns in ten seconds are 72 degrees a second, so 1.25 seconds make 90. The angle reads
  // back as 270, not as -90.
  sim_.Seconds(1.25f);  // -90 degrees
  EXPECT_NEAR(spinner->transform().localEulerAngles().y, 270.0f, 0.05f);
  EXPECT_NEAR(spinner->transform().localEulerAngles().x, 20.0f, 0.05f);
  sim_.Seconds(1.25f);  // -180
  EXPECT_NEAR(std::fabs(spinner->transform().localEulerAngles().y - 180.0f), 0.0f, 0.05f);
  sim_.Seconds(10.0f);  // one whole pass later, the same place
  EXPECT_NEAR(std::fabs(spinner->transform().localEulerAngles().y - 180.0f), 0.0f, 0.05f);
}

TEST_F(UiAnimationsTest, AFlagDropsFromLevelZeroToItsPlaceAndAReshowingStillEndsThere) {
  GameObject* presentation = GameObject::Create("Finish");
  GameObject* flag = GameObject::Create("Flag", &presentation->transform());
  flag->transform().SetLocalPosition({5.0f, 40.0f, 2.0f});
  presentation->SetActive(false);
  presentation->AddComponent<FlagPresentation>()->flag = flag;

  presentation->SetActive(true);
  // Showing the parent puts the flag at height zero at once, with x and z kept.
  EXPECT_EQ(flag->transform().localPosition(), (Vector3{5.0f, 0.0f, 2.0f}));
  sim_.Seconds(0.25f);
  // The move takes 0.75 seconds at an even pace, so a quarter second covers a third of the 40.
  EXPECT_NEAR(flag->transform().localPosition().y, 40.0f / 3.0f, kTolerance);

  // Interrupted at about 13.3. The target must remain the height the flag was first given, or this
  // second showing would end at 13.3 instead of 40.
  presentation->SetActive(false);
  presentation->SetActive(true);
  EXPECT_EQ(flag->transform().localPosition().y, 0.0f);
  sim_.Seconds(0.75f);
  EXPECT_EQ(flag->transform().localPosition(), (Vector3{5.0f, 40.0f, 2.0f}));
}

}  // namespace
