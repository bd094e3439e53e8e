/*
 * Checks work that runs on another thread while its end is seen only at frame steps. Run returns a
 * task at once; isDone and a waiting coroutine change as frames are stepped: once the work has
 * ended, in the very next frame when each frame waits, or in the frame a schedule names. Without
 * the system Run does the work before it returns. An exception still ends the task and is logged.
 */
#include "platform/core/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/settings/RecordingLog.h"
#include "support/TestSupport.h"

namespace {

using engine::BackgroundWork;

class Waiter : public engine::Component {
 public:
  bool resumed = false;
  // Takes the shared pointer by value, so the suspended coroutine keeps the task alive even if the
  // caller lets go of it.
  engine::Routine Wait(std::shared_ptr<BackgroundWork::Task> task) {
    co_await task;
    resumed = true;
  }
};

TEST(BackgroundWork, WorkRunsOnAnotherThreadAndIsDoneOnlyFromAFrameAfterItEnded) {
  testing_support::SteppedEngine run;
  run.engine().AddSystem<BackgroundWork>();
  // A gate for the work: it blocks on this future until set_value, so the three frames below pass
  // while it is surely unfinished.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::thread::id ranOn;
  const auto task = BackgroundWork::Run([&, released] {
    released.wait();
    ranOn = std::this_thread::get_id();
  });
  auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->Wait(task));

  // The frame goes on while the work is held.
  run.Frames(3);
  EXPECT_FALSE(task->isDone());
  EXPECT_FALSE(waiter->resumed);

  release.set_value();
  // How many frames pass before the thread ends is not fixed, so the test steps until the
  // coroutine resumes instead of counting.
  ASSERT_TRUE(run.FramesUntil([&] { return waiter->resumed; }));
  EXPECT_TRUE(task->isDone());
  // ranOn is a plain variable written by the worker, so it is read only after the task is done.
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(BackgroundWork, WaitingEachFrameDeliversInTheNextFrameHoweverLongTheWorkTakes) {
  testing_support::SteppedEngine run;
  run.engine().AddSystem<BackgroundWork>().SetWaitsEachFrame(true);
  std::atomic<bool> finished{false};
  const auto task = BackgroundWork::Run([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    finished = true;
  });
  // Holds however fast the work is, because no frame has been stepped yet.
  EXPECT_FALSE(task->isDone());
  run.Frames(1);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(task->isDone());
}

TEST(BackgroundWork, WithoutTheSystemTheWorkRunsAtOnceAndAFailureIsLogged) {
  testing_support::SteppedEngine run;
  bool ran = false;
  EXPECT_TRUE(BackgroundWork::Run([&] { ran = true; })->isDone());
  EXPECT_TRUE(ran);

  run.engine().AddSystem<BackgroundWork>();
  // Set up before the failing work starts, so that its error lands in this log.
  RecordingLog log;
  const auto task = BackgroundWork::Run([] { throw std::runtime_error("document too odd"); });
  ASSERT_TRUE(run.FramesUntil([&] { return task->isDone(); }));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("document too odd"), std::string::npos);
}

TEST(BackgroundWork, AScheduleDecidesTheFrameEachTaskIsDoneInAndTheListenerHearsIt) {
  testing_support::SteppedEngine run;
  BackgroundWork& work = run.engine().AddSystem<BackgroundWork>();
  std::vector<std::pair<std::uint64_t, long>> heard;
  // Notes the frame in which each task is reported done, so {1, 3} below reads as the task of
  // order 1 in frame 3.
  work.SetDoneListener([&](std::uint64_t order) { heard.emplace_back(order, engine::Time::frameCount()); });
  // The second task is done first, in frame 3, however long its work takes; the first never.
  work.SetSchedule([](std::uint64_t order) -> std::optional<long> {
    return order == 1 ? std::optional<long>(3) : std::nullopt;
  });
  const auto first = BackgroundWork::Run([] {});
  const auto second = BackgroundWork::Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
  // Orders count up from 0 in the order of the Run calls, and the schedule relies on them to tell
  // tasks apart.
  EXPECT_EQ(first->order(), 0u);
  EXPECT_EQ(second->order(), 1u);
  run.Frames(2);
  EXPECT_FALSE(second->isDone());
  run.Frames(1);
  EXPECT_TRUE(second->isDone());
  // The first task's work is empty, yet it stays open as long as the schedule gives it no frame.
  run.Frames(5);
  EXPECT_FALSE(first->isDone());
  EXPECT_EQ(heard, (std::vector<std::pair<std::uint64_t, long>>{{1, 3}}));
  // Without a schedule, work that has already ended is delivered in the next frame again.
  work.SetSchedule(nullptr);
  run.Frames(1);
  EXPECT_TRUE(first->isDone());
}

}  // namespace
