/*
 * Checks coroutines that a component starts and the engine resumes as frames pass. Host's routines
 * append to steps around their waits, so the vector shows how far a routine got and in what order.
 * Tests start one with StartCoroutine, step the engine and then read steps or the count of live
 * routines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class Host : public Component {
 public:
  std::vector<int> steps;

  Routine CountDown() {
    for (int k = 0; k < 4; ++k) {
      steps.push_back(k);
      // Four waits of 0.35 s put the closing 99 at about 1.4 s; the test steps 22 + 66 = 88
      // frames, or 1.467 s.
      co_await WaitForSeconds{0.35f};
    }
    steps.push_back(99);
  }
  Routine Frames() {
    steps.push_back(Time::frameCount());
    co_await NextFrame{};
    steps.push_back(Time::frameCount());
    // Resumes late in the same frame, so the frame count read next is unchanged.
    co_await EndOfFrame{};
    steps.push_back(Time::frameCount());
  }
  Routine Outer() {
    steps.push_back(1);
    co_await Inner();
    steps.push_back(3);
  }
  Routine Inner() {
    co_await WaitForSeconds{0.1f};
    steps.push_back(2);
  }
  Routine HideSelfThenContinue() {
    steps.push_back(1);
    // The routine is running when this ends it, so its frame has to stay alive until the next
    // co_await suspends it.
    gameObject().SetActive(false);
    co_await NextFrame{};
    steps.push_back(2);  // never reached: hiding the object ended the routine
  }
};

// Finished by the test through done; the awaiting routine learns of it through isDone on a later
// frame.
struct Operation {
  bool done = false;
  bool isDone() const { return done; }
};

class RoutineTest : public ::testing::Test {
 protected:
  testing_support::SteppedEngine run;
  GameObject* object = GameObject::Create("host");
  Host* host = object->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOnScaledSeconds) {
  host->StartCoroutine(host->CountDown());
  EXPECT_EQ(host->steps, std::vector<int>{0});
  run.Frames(20);  // 0.333 s
  EXPECT_EQ(host->steps.size(), 1u);
  run.Frames(2);  // 0.367 s
  EXPECT_EQ(host->steps.size(), 2u);
  run.Seconds(1.1f);
  EXPECT_EQ(host->steps, (std::vector<int>{0, 1, 2, 3, 99}));
  EXPECT_EQ(run.engine().routines().count(), 0u);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
  run.Frames(1);
  host->StartCoroutine(host->Frames());
  run.Frames(1);
  EXPECT_EQ(host->steps, (std::vector<int>{1, 2, 2}));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsHiddenAndCannotStartOnAHiddenObject) {
  host->StartCoroutine(host->CountDown());
  object->SetActive(false);
  // Showing the object again does not revive the stopped routine.
  object->SetActive(true);
  run.Seconds(2.0f);
  EXPECT_EQ(host->steps, std::vector<int>{0});

  object->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(host->CountDown()).valid());
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnObjectEndsCleanly) {
  host->StartCoroutine(host->HideSelfThenContinue());
  run.Frames(3);
  EXPECT_EQ(host->steps, std::vector<int>{1});
  EXPECT_EQ(run.engine().routines().count(), 0u);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDestroyed) {
  host->StartCoroutine(host->CountDown());
  Destroy(object);
  run.Seconds(2.0f);
  EXPECT_EQ(run.engine().routines().count(), 0u);
}

TEST_F(RoutineTest, AwaitsANestedRoutineAndAnOperation) {
  host->StartCoroutine(host->Outer());
  run.Seconds(0.5f);
  EXPECT_EQ(host->steps, (std::vector<int>{1, 2, 3}));

  auto op = std::make_shared<Operation>();
  bool resumed = false;
  // Passed as parameters rather than captured: a coroutine keeps its parameters, but captures live
  // in the lambda object, which is gone once this statement ends.
  host->StartCoroutine([](std::shared_ptr<Operation> o, bool& flag) -> Routine {
    co_await o;
    flag = true;
  }(op, resumed));
  run.Frames(5);
  EXPECT_FALSE(resumed);
  op->done = true;
  run.Frames(1);
  EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsSecondsButNotRealtime) {
  bool scaled = false, realtime = false;
  host->StartCoroutine([](bool& f) -> Routine {
    co_await WaitForSeconds{0.2f};
    f = true;
  }(scaled));
  host->StartCoroutine([](bool& f) -> Routine {
    co_await WaitForSecondsRealtime{0.2f};
    f = true;
  }(realtime));
  Time::SetTimeScale(0.0f);
  run.Seconds(1.0f);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(realtime);
}

}  // namespace
