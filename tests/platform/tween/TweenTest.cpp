/*
 * Runs tweens on an engine stepped by hand and reads the objects' transforms between steps. A test
 * starts a tween, moves time on with run.Frames or run.Seconds, and compares the transform with a
 * value worked out by hand, mostly with linear easing so that progress equals elapsed time over
 * duration. Frames are 1/60 s long, which the frame counts rely on. The cases cover delays, loops,
 * hiding, cancelling and destruction, several tweens on one object, and the reduced motion
 * setting.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/TestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"

namespace {

using engine::Axes;
using engine::EaseType;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::Vector3;
using testing_support::SteppedEngine;

// Compares each component separately, so a failure names the axis that is off. Tests with longer
// runs or parent transforms pass a wider tolerance.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public ::testing::Test {
 protected:
  // Declared before object because members are initialised in this order, and the engine has to be
  // up when the object is created.
  SteppedEngine run;
  GameObject* object = GameObject::Create("object");
};

TEST_F(TweenTest, CompletionSetsTheEndExactlyThenCallsOnCompleteOnce) {
  // Collects the scale as seen from inside the callback, which shows that the end value is already
  // set when onComplete runs.
  std::vector<Vector3> atCompletion;
  Tween::ScaleTo(object, {.to = {2, 3, 4},
                          .time = 0.25f,
                          .ease = EaseType::easeOutElastic,
                          .onComplete = [&] { atCompletion.push_back(object->transform().localScale()); }});
  // 0.25 s is 15 frames, so the tween is one frame short of its end here.
  run.Frames(14);
  EXPECT_TRUE(atCompletion.empty());
  run.Frames(1);
  ASSERT_EQ(atCompletion.size(), 1u);
  // Compared exactly: the end must be the given target, not the result of evaluating the elastic
  // curve.
  EXPECT_EQ(atCompletion[0], (Vector3{2, 3, 4}));
  run.Seconds(1.0f);
  EXPECT_EQ(atCompletion.size(), 1u);
  EXPECT_EQ(object->transform().localScale(), (Vector3{2, 3, 4}));
}

TEST_F(TweenTest, DelayHoldsATweenThatThenStartsFromWhereTheObjectIs) {
  Tween::MoveTo(object, {.to = {10, 0, 0}, .time = 1.0f, .delay = 0.5f, .ease = EaseType::linear});
  run.Seconds(0.25f);
  object->transform().SetPosition({2, 0, 0});  // moved by something else while waiting
  run.Seconds(0.25f);
  ExpectNear(object->transform().position(), {2, 0, 0});
  run.Seconds(0.5f);
  // Half of the way from 2 to 10 is 6. A start taken when the tween was created, at 0, would give
  // 5.
  ExpectNear(object->transform().position(), {6, 0, 0});
  run.Seconds(0.5f);
  EXPECT_EQ(object->transform().position(), (Vector3{10, 0, 0}));
}

TEST_F(TweenTest, FromTweenWaitsAtItsStartAndEndsWhereTheObjectStood) {
  object->transform().SetLocalScale({1, 1, 1});
  Tween::ScaleFrom(object, {.from = {0, 0, 0}, .time = 0.5f, .delay = 0.5f, .ease = EaseType::linear});
  // Checked before any frame has run: the from value is applied at once and held through the
  // delay, so the object never shows at full size first.
  EXPECT_EQ(object->transform().localScale(), (Vector3{0, 0, 0}));
  run.Seconds(0.5f);
  ExpectNear(object->transform().localScale(), {0, 0, 0});
  run.Seconds(0.25f);
  // Half of the 0.5 s after the delay has passed, so the scale is halfway from 0 to the 1 it had
  // before the call.
  ExpectNear(object->transform().localScale(), {0.5f, 0.5f, 0.5f});
  run.Seconds(0.25f);
  EXPECT_EQ(object->transform().localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, PingPongAndLoopRepeatWithoutCompleting) {
  GameObject* looping = GameObject::Create("looping");
  int completions = 0;
  const auto pingPong = Tween::MoveTo(object, {.to = {1, 0, 0},
                                               .time = 1.0f,
                                               .ease = EaseType::linear,
                                               .loop = LoopType::pingPong,
                                               .onComplete = [&] { ++completions; }});
  const auto loop = Tween::MoveTo(looping, {.to = {1, 0, 0},
                                            .time = 1.0f,
                                            .ease = EaseType::linear,
                                            .loop = LoopType::loop,
                                            .onComplete = [&] { ++completions; }});
  struct Sample {
    float seconds;  // since the start
    float pingPongX;
    float loopX;
  };
  // At 1.25 s the ping-pong is a quarter into its way back, at 0.75, while the loop has jumped to
  // its start and reached 0.25. At 2.0 s both read 0, since a loop that ends a round already shows
  // the start of the next.
  const Sample samples[] = {{0.5f, 0.5f, 0.5f}, {1.25f, 0.75f, 0.25f}, {2.0f, 0.0f, 0.0f},
                            {2.5f, 0.5f, 0.5f}, {3.75f, 0.25f, 0.75f}};
  float elapsed = 0.0f;
  for (const Sample& s : samples) {
    // Steps by the difference to the previous sample, so the samples must be in rising order of
    // time.
    run.Seconds(s.seconds - elapsed);
    elapsed = s.seconds;
    SCOPED_TRACE(s.seconds);
    EXPECT_NEAR(object->transform().position().x, s.pingPongX, 1e-3f);
    EXPECT_NEAR(looping->transform().position().x, s.loopX, 1e-3f);
  }
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(Tween::IsRunning(pingPong));
  EXPECT_TRUE(Tween::IsRunning(loop));
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensUnlessTheyIgnoreIt) {
  GameObject* unscaled = GameObject::Create("unscaled");
  Tween::MoveTo(object, {.to = {1, 0, 0}, .time = 1.0f, .ease = EaseType::linear});
  Tween::MoveTo(unscaled, {.to = {1, 0, 0}, .time = 1.0f, .ease = EaseType::linear, .ignoreTimeScale = true});
  run.Seconds(0.25f);
  engine::Time::SetTimeScale(0.0f);
  run.Seconds(0.5f);
  // Only the first 0.25 s counted for the scaled tween, while the other one also took the 0.5 s
  // spent at time scale zero.
  EXPECT_NEAR(object->transform().position().x, 0.25f, 1e-3f);
  EXPECT_NEAR(unscaled->transform().position().x, 0.75f, 1e-3f);
  engine::Time::SetTimeScale(1.0f);
  run.Seconds(0.25f);
  // Progress carries on from where it froze: 0.25 s before and 0.25 s after make half of the
  // second.
  EXPECT_NEAR(object->transform().position().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, HiddenObjectsTweenWaitsUntilShownAgain) {
  bool completed = false;
  Tween::MoveTo(object, {.to = {1, 0, 0}, .time = 1.0f, .ease = EaseType::linear, .onComplete = [&] { completed = true; }});
  run.Seconds(0.5f);
  object->SetActive(false);
  // Twice the tween's whole duration, so a tween that kept counting while hidden would complete
  // here.
  run.Seconds(2.0f);
  EXPECT_NEAR(object->transform().position().x, 0.5f, 1e-3f);
  EXPECT_FALSE(completed);
  object->SetActive(true);
  // The half second still missing when the object was hidden; the hidden time is not made up for.
  run.Seconds(0.5f);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CancelStopsWhereItIsWithoutCompletion) {
  GameObject* other = GameObject::Create("other");
  int completions = 0;
  // Shared by all four tweens, so the total tells whether a cancelled one completed after all.
  const auto count = [&] { ++completions; };
  const auto move = Tween::MoveTo(object, {.to = {1, 0, 0}, .time = 1.0f, .ease = EaseType::linear, .onComplete = count});
  const auto scale = Tween::ScaleTo(object, {.to = {2, 2, 2}, .time = 1.0f, .ease = EaseType::linear, .onComplete = count});
  const auto spin = Tween::RotateTo(object, {.to = {0, 90, 0}, .time = 1.0f, .onComplete = count});
  const auto elsewhere = Tween::MoveTo(other, {.to = {1, 0, 0}, .time = 1.0f, .onComplete = count});
  run.Seconds(0.5f);

  Tween::Cancel(move);
  run.Seconds(0.25f);
  EXPECT_NEAR(object->transform().position().x, 0.5f, 1e-3f);
  EXPECT_FALSE(Tween::IsRunning(move));
  // Cancelling by handle stops one tween and leaves the others of the same object running.
  EXPECT_TRUE(Tween::IsRunning(scale));

  // At 0.75 s the scale and the rotation are both still under way, so there is something left to
  // cancel on this object.
  Tween::CancelAll(object);
  const Vector3 scaleAtCancel = object->transform().localScale();
  // Carries the time past the one second of the other object's tween, which must complete despite
  // the CancelAll.
  run.Seconds(1.0f);
  EXPECT_EQ(object->transform().localScale(), scaleAtCancel);
  EXPECT_FALSE(Tween::IsRunning(scale));
  EXPECT_FALSE(Tween::IsRunning(spin));
  // Only the other object's tween completed; a stale handle is harmless.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsRunning(elsewhere));
  Tween::Cancel(move);
}

TEST_F(TweenTest, DestroyedObjectsTweenIsDroppedWithoutCompletion) {
  bool completed = false;
  const auto handle = Tween::MoveTo(object, {.to = {1, 0, 0}, .time = 0.5f, .onComplete = [&] { completed = true; }});
  run.Frames(2);
  engine::Destroy(object);
  run.Seconds(1.0f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(Tween::IsRunning(handle));
  // The handle alone could look finished while an entry remained; the count shows that the system
  // has let go of it too.
  EXPECT_EQ(run.engine().GetSystem<engine::TweenSystem>()->runningCount(), 0u);
}

TEST_F(TweenTest, WorldMoveKeepsItsPathWhileLocalMoveFollowsAMovedParent) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* world = GameObject::Create("world", &parent->transform());
  GameObject* local = GameObject::Create("local", &parent->transform());
  Tween::MoveTo(world, {.to = {10, 0, 0}, .time = 1.0f, .ease = EaseType::linear, .isLocal = false});
  Tween::MoveTo(local, {.to = {10, 0, 0}, .time = 1.0f, .ease = EaseType::linear, .isLocal = true});
  run.Seconds(0.5f);
  parent->transform().SetPosition({0, 5, 0});
  run.Seconds(0.25f);
  // Three quarters of the way to 10 is 7.5 for both. The world move ignores the parent's step up,
  // while the local move takes over its y of 5.
  ExpectNear(world->transform().position(), {7.5f, 0, 0}, 1e-3f);
  ExpectNear(local->transform().position(), {7.5f, 5, 0}, 1e-3f);
  run.Seconds(0.25f);
  ExpectNear(world->transform().position(), {10, 0, 0});
  ExpectNear(local->transform().position(), {10, 5, 0});
}

// World moves under parents that are turned, stretched or mirrored keep to their world path on
// the axes they drive and leave the other world axes where they are, also after the parent
// moves and turns while the tween runs.
TEST_F(TweenTest, WorldMovesFollowTheirPathUnderTurnedScaledAndMovedParents) {
  const struct {
    const char* name;
    Vector3 euler;
    Vector3 scale;
    // Bit 1 is x, bit 2 is y and bit 4 is z, as the expected lambda below reads them; xz sets the
    // first and the last.
    Axes axes;
  } cases[] = {
      {"plain, up", {0, 0, 0}, {1, 1, 1}, Axes::y},
      {"heading, up", {0, 90, 0}, {2, 2, 2}, Axes::y},
      {"heading, along the ground", {0, 37, 0}, {2, 0.5f, 3}, Axes::xz},
      {"tilted, up", {30, 45, 10}, {1, 2, 0.5f}, Axes::y},
      {"mirrored, everything", {0, 180, 0}, {-1, 1, 2}, Axes::all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({1, 2, 3});
    parent->transform().SetEulerAngles(c.euler);
    parent->transform().SetLocalScale(c.scale);
    GameObject* mover = GameObject::Create("mover", &parent->transform());
    mover->transform().SetLocalPosition({0.5f, -1, 2});
    const Vector3 start = mover->transform().position();
    const Vector3 target{-4, 6, 9};
    const auto expected = [&](Vector3 others, float progress) {
      // In the first case the mover starts at (1.5, 1, 5), so halfway its y is 1 + (6 - 1) * 0.5 =
      // 3.5 while x and z stay at 1.5 and 5.
      const Vector3 path = start + (target - start) * progress;
      const unsigned axes = static_cast<unsigned>(c.axes);
      return Vector3{axes & 1u ? path.x : others.x, axes & 2u ? path.y : others.y, axes & 4u ? path.z : others.z};
    };
    // Under a tilted parent one world axis is spread over several local axes, so writing a single
    // local axis would also shift the world axes this tween must leave alone.
    Tween::MoveTo(mover, {.to = target, .axes = c.axes, .time = 1.0f, .ease = EaseType::linear});
    run.Seconds(0.5f);
    ExpectNear(mover->transform().position(), expected(start, 0.5f), 1e-3f);

    parent->transform().SetPosition({-2, 0, 5});
    parent->transform().SetEulerAngles(c.euler + Vector3{0, 20, 0});
    // Read after the parent has moved and before the next frame. The axes the tween does not drive
    // must stay at this new place, while the driven ones return to the path laid from the original
    // start.
    const Vector3 moved = mover->transform().position();
    run.Seconds(0.25f);
    ExpectNear(mover->transform().position(), expected(moved, 0.75f), 1e-3f);
    run.Seconds(0.25f);
    ExpectNear(mover->transform().position(), expected(moved, 1.0f), 1e-3f);
  }
}

// A tween of a hidden object waits aside; what happens to it there is what would happen to a
// running one.
TEST_F(TweenTest, TweensOfHiddenObjectsCanBeCancelledOrDroppedWhileTheyWait) {
  GameObject* parent = GameObject::Create("parent");
  // Hidden only through its parent below, so the case covers an object that is inactive without
  // having been switched off itself.
  GameObject* child = GameObject::Create("child", &parent->transform());
  int completions = 0;
  const auto cancelled = Tween::MoveTo(object, {.to = {1, 0, 0}, .time = 0.5f, .onComplete = [&] { ++completions; }});
  const auto dropped = Tween::MoveTo(child, {.to = {1, 0, 0}, .time = 0.5f, .onComplete = [&] { ++completions; }});
  run.Frames(2);
  object->SetActive(false);
  parent->SetActive(false);
  // Gives the system frames in which it meets the hidden objects, so that the cancel and the
  // destroy below hit tweens already waiting.
  run.Frames(2);
  EXPECT_TRUE(Tween::IsRunning(cancelled));
  EXPECT_TRUE(Tween::IsRunning(dropped));

  Tween::CancelAll(object);
  engine::Destroy(parent);
  run.Frames(1);
  // Showing the object again must not bring the cancelled tween back; a second of frames with an
  // unchanged position proves it.
  object->SetActive(true);
  const Vector3 where = object->transform().position();
  run.Seconds(1.0f);
  EXPECT_EQ(object->transform().position(), where);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(Tween::IsRunning(cancelled));
  EXPECT_FALSE(Tween::IsRunning(dropped));
  EXPECT_EQ(run.engine().GetSystem<engine::TweenSystem>()->runningCount(), 0u);
}

TEST_F(TweenTest, ATweenWaitingAsideIsStillRunningWhenAskedInTheSameFrame) {
  const auto waiting = Tween::MoveTo(object, {.to = {1, 0, 0}, .time = 1.0f});
  std::vector<bool> seen;
  GameObject* other = GameObject::Create("other");
  // The question is asked from another tween's update, in the middle of a frame, so it also covers
  // the frame in which the hidden object's tween is set aside.
  Tween::MoveTo(other, {.to = {1, 0, 0}, .time = 1.0f, .onUpdate = [&] { seen.push_back(Tween::IsRunning(waiting)); }});
  object->SetActive(false);
  run.Frames(2);
  // One answer for each of the two frames.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

// Of two tweens on one property the later one writes last, even when the earlier one waited
// while its object was hidden and the later one was started in the meantime.
TEST_F(TweenTest, ALaterTweenStillWritesLastAfterAnEarlierOneWaitedWhileHidden) {
  Tween::MoveTo(object, {.to = {10, 0, 0}, .time = 1.0f, .ease = EaseType::linear});
  run.Frames(1);
  object->SetActive(false);
  run.Frames(1);
  Tween::MoveTo(object, {.to = {-10, 0, 0}, .time = 1.0f, .ease = EaseType::linear});
  object->SetActive(true);
  run.Seconds(0.5f);
  // The earlier tween pulls towards +10 and the later one towards -10, so the sign of x shows
  // which of them wrote last.
  EXPECT_LT(object->transform().position().x, 0.0f);
}

TEST_F(TweenTest, TweensOfOneObjectOnDifferentAxesRunTogether) {
  Tween::MoveTo(object, {.to = {-6, 0, -15}, .axes = Axes::xz, .time = 1.0f, .ease = EaseType::linear});
  // The y of 0 in the tween above is not on its axes. If it were written anyway, it would pull
  // this move of 2 back down.
  Tween::MoveBy(object, {.by = {0, 2, 0}, .time = 0.5f, .ease = EaseType::linear});
  run.Seconds(0.5f);
  ExpectNear(object->transform().position(), {-3, 2, -7.5f}, 1e-3f);
  run.Seconds(0.5f);
  // The y tween ended half a second ago, and its result must hold while the xz tween carries on.
  ExpectNear(object->transform().position(), {-6, 2, -15});
}

TEST_F(TweenTest, RotationInterpolatesEulerAnglesSoLargeTurnsSpin) {
  // 2 s at 60 frames a second: 6 degrees a frame.
  Tween::RotateTo(object, {.to = {0, -720, 0}, .time = 2.0f, .ease = EaseType::linear, .loop = LoopType::loop});
  run.Frames(15);  // -90 degrees
  // As an orientation, -720 degrees equals no turn at all, so interpolating orientations would
  // leave the object still. At -90 degrees about y, forward points along -x.
  ExpectNear(object->transform().forward(), {-1, 0, 0}, 1e-3f);
  run.Frames(60);  // -450 degrees
  // 360 degrees further on, so the direction is the same as above.
  ExpectNear(object->transform().forward(), {-1, 0, 0}, 1e-3f);
  run.Frames(30);  // -630 degrees
  // -630 degrees is the same heading as 90, hence +x.
  ExpectNear(object->transform().forward(), {1, 0, 0}, 1e-3f);
}

TEST_F(TweenTest, PunchSwingsAndReturnsToWhereItStarted) {
  object->transform().SetLocalScale({1, 1, 1});
  Tween::PunchScale(object, {.amount = {1.1f, 1.1f, 0}, .time = 0.25f});
  // One frame is 1/15 of the 0.25 s, early enough to be in the first outward swing.
  run.Frames(1);
  const Vector3 mid = object->transform().localScale();
  EXPECT_GT(mid.x, 1.5f);
  EXPECT_EQ(mid.x, mid.y);
  // An amount of 0 must leave the axis exactly alone.
  EXPECT_EQ(mid.z, 1.0f);
  run.Seconds(0.25f);
  EXPECT_EQ(object->transform().localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, ShakeIsSeededBoundedAndEndsAtItsBase) {
  const auto shakePath = [&](GameObject* target) {
    // Reseeding before each shake makes both draw the same random numbers, so the two paths can be
    // compared exactly.
    engine::Random::InitState(42);
    target->transform().SetPosition({1, 2, 3});
    Tween::ShakePosition(target, {.amount = {0.15f, 0.15f, 0}, .time = 0.75f});
    std::vector<Vector3> path;
    // 0.75 s is 45 frames, so the last entry is the position at completion and the first shake is
    // over before the second starts.
    for (int i = 0; i < 45; ++i) {
      run.Frames(1);
      path.push_back(target->transform().position());
    }
    return path;
  };
  const std::vector<Vector3> first = shakePath(object);
  const std::vector<Vector3> second = shakePath(GameObject::Create("again"));
  EXPECT_EQ(first, second);
  // A shake that did nothing would pass the bounds, the comparison of paths and the check of the
  // end, so actual movement is asserted separately.
  bool moved = false;
  for (const Vector3& p : first) {
    // The base is (1, 2, 3), and the amount limits the offset on either side of it. The extra 1e-5
    // allows for float rounding.
    EXPECT_LE(std::abs(p.x - 1.0f), 0.15f + 1e-5f);
    EXPECT_LE(std::abs(p.y - 2.0f), 0.15f + 1e-5f);
    EXPECT_EQ(p.z, 3.0f);
    moved = moved || p.x != 1.0f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(first.back(), (Vector3{1, 2, 3}));
}

TEST_F(TweenTest, ValueTweenReportsEachStepAndEndsOnItsTarget) {
  std::vector<float> values;
  bool completed = false;
  Tween::Value(object, {.from = 10.0f,
                        .to = 20.0f,
                        .time = 0.5f,
                        .ease = EaseType::linear,
                        .onUpdate = [&](float v) { values.push_back(v); },
                        .onComplete = [&] {
                          // The last update with the exact target must come before the completion
                          // callback.
                          EXPECT_EQ(values.back(), 20.0f);
                          completed = true;
                        }});
  run.Seconds(0.25f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 15.0f, 1e-3f);
  run.Seconds(0.25f);
  EXPECT_TRUE(completed);
  // 0.5 s is 30 frames with one report each; the final value is among them, not an extra call.
  EXPECT_EQ(values.size(), 30u);
}

TEST_F(TweenTest, CompletionMayStartTheNextLegOfAnEndlessDrive) {
  int legs = 0;
  // A lambda cannot name itself, so it sits in a named std::function that it captures by reference
  // and hands to each new leg. The variable must therefore live as long as frames are run.
  std::function<void()> reset = [&] {
    ++legs;
    // Put back before the next tween is made, so that the new leg starts from 0 and not from the
    // end of the last one.
    object->transform().SetLocalPosition({0, 0, 0});
    Tween::MoveTo(object, {.to = {1, 0, 0}, .time = 0.5f, .ease = EaseType::linear, .isLocal = true, .onComplete = reset});
  };
  Tween::MoveTo(object, {.to = {1, 0, 0}, .time = 0.5f, .ease = EaseType::linear, .isLocal = true, .onComplete = reset});
  run.Seconds(0.5f);
  EXPECT_EQ(legs, 1);
  // The finished tween must not write its end value again after the callback has moved the object.
  EXPECT_EQ(object->transform().localPosition(), (Vector3{0, 0, 0}));
  // The new leg starts counting on the frame after the one that made it: no time is lost.
  run.Seconds(0.25f);
  // 15 of 30 frames give exactly half; one lost frame would give 14/30, about 0.467.
  EXPECT_NEAR(object->transform().localPosition().x, 0.5f, 1e-3f);
  run.Seconds(2.0f);
  // 2.75 s have passed in all, and legs end at 0.5, 1.0, 1.5, 2.0 and 2.5 s.
  EXPECT_EQ(legs, 5);
}

// Both calls must accept a null object: starting gives a handle that is not valid, and cancelling
// has nothing to do.
TEST_F(TweenTest, NullObjectStartsNothing) {
  GameObject* none = nullptr;
  EXPECT_FALSE(Tween::MoveTo(none, {.to = {1, 0, 0}}).valid());
  Tween::CancelAll(none);
}

TEST_F(TweenTest, ReducedMotionStillsDecorationAndLeavesTheRunsOwnMotion) {
  // The setting is not tied to one object or tween, so it is switched off again further down. The
  // checks between are EXPECTs, which do not end the test early.
  Tween::SetReducedMotion(true);
  GameObject* button = GameObject::Create("button");
  GameObject* page = GameObject::Create("page");
  GameObject* camera = GameObject::Create("camera");
  GameObject* vehicle = GameObject::Create("vehicle");
  int completed = 0;
  // A bob, a punch, a shake, a page scaling in after a delay, and a vehicle's drive.
  Tween::MoveTo(button, {.to = {0, 30, 0}, .time = 0.5f, .loop = LoopType::pingPong});
  // Neither this punch, the bob above nor the shake below is marked as decoration, yet all three
  // are expected to be stilled.
  Tween::PunchScale(button, {.amount = {1, 1, 0}, .time = 0.25f, .onComplete = [&] { ++completed; }});
  Tween::ShakePosition(camera, {.amount = {0.2f, 0.2f, 0}, .time = 0.5f});
  // Marked explicitly, because a scale with a delay and no loop does not show by itself that it is
  // decoration.
  Tween::ScaleFrom(page, {.from = Vector3::zero(), .time = 0.3f, .delay = 0.5f, .decoration = true,
                          .onComplete = [&] { ++completed; }});
  // A single move without the mark, so it must run as usual.
  Tween::MoveTo(vehicle, {.to = {0, 0, 10}, .time = 1.0f, .ease = EaseType::linear});

  run.Frames(1);
  ExpectNear(button->transform().position(), Vector3::zero());
  ExpectNear(button->transform().localScale(), Vector3::one());
  ExpectNear(camera->transform().position(), Vector3::zero());
  // The page shows at its own scale at once: neither the zero it would start from nor the 0.5 s
  // delay applies.
  ExpectNear(page->transform().localScale(), Vector3::one());
  // The punch and the page have completed after one frame, so code that waits for onComplete still
  // goes on.
  EXPECT_EQ(completed, 2) << "a stilled tween still completes";
  run.Seconds(0.5f);
  ExpectNear(button->transform().position(), Vector3::zero());
  // 31 frames have run, which puts the vehicle at about 5.17; the tolerance covers that extra
  // frame.
  EXPECT_NEAR(vehicle->transform().position().z, 5.0f, 0.2f) << "the run's own motion was touched";

  Tween::SetReducedMotion(false);
  Tween::MoveTo(button, {.to = {0, 30, 0}, .time = 0.5f, .loop = LoopType::pingPong});
  run.Seconds(0.25f);
  // Halfway through the first leg towards 30. The call names no easing, so the bound is loose and
  // only asks for clear movement.
  EXPECT_GT(button->transform().position().y, 5.0f) << "motion did not come back";
}

}  // namespace
