/*
 * Checks named delayed calls on a component by stepping the engine by hand and counting callbacks.
 * Tests queue lambdas on the fixture's one Caller, advance by frames of 1/60 s or by seconds, then
 * compare what ran and in which order. The lambdas write to test locals by reference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class Caller : public Component {};

class DelayedCallsTest : public ::testing::Test {
 protected:
  // Declared first because members are built in this order: the engine has to exist before the
  // object and its component are created.
  testing_support::SteppedEngine run;
  GameObject* object = GameObject::Create("caller");
  Caller* caller = object->AddComponent<Caller>();
};

TEST_F(DelayedCallsTest, RunsAfterItsDelayEvenWhileTheObjectIsHidden) {
  int calls = 0;
  caller->Invoke("LoadMenu", 1.5f, [&] { ++calls; });
  object->SetActive(false);
  run.Frames(89);  // 1.483 s
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(caller->IsInvoking("LoadMenu"));
  // The ninetieth frame reaches 90 / 60 = 1.5 s.
  run.Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(caller->IsInvoking("LoadMenu"));
}

TEST_F(DelayedCallsTest, CancelByNameLeavesOtherNames) {
  std::vector<int> order;
  caller->Invoke("A", 0.1f, [&] { order.push_back(1); });
  caller->Invoke("B", 0.1f, [&] { order.push_back(2); });
  caller->Invoke("A", 0.2f, [&] { order.push_back(3); });
  // Drops both pending A calls, whatever their delays.
  caller->CancelInvoke("A");
  run.Seconds(0.5f);
  EXPECT_EQ(order, std::vector<int>{2});
}

TEST_F(DelayedCallsTest, TimeScaleZeroFreezesThemAndUnscaledTimeStillRuns) {
  int calls = 0;
  caller->Invoke("Tick", 0.5f, [&] { ++calls; });
  Time::SetTimeScale(0.0f);
  run.Seconds(3.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_GE(Time::unscaledTime(), 3.0f);
  Time::SetTimeScale(1.0f);
  // No scaled time passed during the freeze, so the whole 0.5 s is still to run.
  run.Seconds(0.5f);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallsTest, RepeatingCallsKeepTheirRateAndDieWithTheObject) {
  int calls = 0;
  caller->InvokeRepeating("Count", 0.0f, 1.0f, [&] { ++calls; });
  run.Seconds(2.5f);
  EXPECT_EQ(calls, 3);  // at 0, 1 and 2 s
  Destroy(object);
  run.Seconds(2.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(run.engine().delayedCalls().count(), 0u);
}

TEST_F(DelayedCallsTest, EarlierCallsRunFirstAndMayCancelLaterOnes) {
  std::vector<int> order;
  // Queued first but due second, which shows that due time and not queue order decides.
  caller->Invoke("Late", 0.30f, [&] { order.push_back(2); });
  caller->Invoke("Early", 0.25f, [&] {
    order.push_back(1);
    caller->CancelInvoke("Late");
  });
  run.engine().Step(0.5f);  // both due within one frame
  EXPECT_EQ(order, std::vector<int>{1});
}

}  // namespace
