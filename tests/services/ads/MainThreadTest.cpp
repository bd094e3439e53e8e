/*
 * Checks that calls queued from other threads wait in MainThread until an engine frame runs them
 * on the thread that steps the engine. Calls with and without an argument sit in separate lists
 * that are drained in the same frame. The queue is static, so the fixture empties it around each
 * test.
 */
#include "services/ads/MainThread.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestSupport.h"

namespace {

class MainThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::ClearPending(); }
  void TearDown() override { MainThread::ClearPending(); }

  testing_support::SteppedEngine stepped;
};

TEST_F(MainThreadTest, CallsFromManyThreadsAllRunOnTheGameThreadInTheirOrder) {
  engine::GameObject::Create("MainThread")->AddComponent<MainThread>();
  constexpr int kThreads = 4;
  constexpr int kCallsEach = 200;
  // Neither seen nor ranOn needs a lock: the queued lambdas that write them run during the frame
  // below, after the workers have been joined.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCallsEach; ++i) {
        // Even numbers go through the plain form of Call, odd numbers through the form that
        // carries an argument.
        if (i % 2 == 0) {
          MainThread::Call([&, t, i] {
            seen[t].push_back(i);
            ranOn.push_back(std::this_thread::get_id());
          });
        } else {
          MainThread::Call<int>([&, t](int value) { seen[t].push_back(value); }, i);
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // 4 threads times 200 calls gives 800 pending, as no frame has run yet.
  EXPECT_EQ(MainThread::pendingCount(), static_cast<std::size_t>(kThreads * kCallsEach));

  stepped.Frames(1);
  EXPECT_EQ(MainThread::pendingCount(), 0u);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kCallsEach));
    // Within each list a thread's calls keep their order; the argument list runs first.
    std::vector<int> expected;
    // Gives 1, 3, ... 199 and then 0, 2, ... 198.
    for (int i = 1; i < kCallsEach; i += 2) expected.push_back(i);
    for (int i = 0; i < kCallsEach; i += 2) expected.push_back(i);
    EXPECT_EQ(seen[t], expected);
  }
  for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadTest, TheQueueDrainsWhileTheGameIsPaused) {
  engine::GameObject::Create("MainThread")->AddComponent<MainThread>();
  stepped.Frames(1);
  // A time scale of zero must not hold up the drain, so the queue may not depend on game time
  // passing.
  engine::Time::SetTimeScale(0.0f);
  int ran = 0;
  MainThread::Call([&] {
    ++ran;
    MainThread::Call([&] { ++ran; });  // queued from inside a call: runs in the same drain
  });
  stepped.Frames(1);
  EXPECT_EQ(ran, 2);
}

}  // namespace
