#include "platform/core/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/RecordingLog.h"
#include "support/TestSupport.h"

namespace {

using engine::BackgroundWork;

class Waiter : public engine::Component {
 public:
  bool resumed = false;
  engine::Routine Wait(std::shared_ptr<BackgroundWork::Task> task) {
    co_await task;
    resumed = true;
  }
};

TEST(BackgroundWork, WorkRunsOnAnotherThreadAndIsDoneOnlyFromAFrameAfterItEnded) {
  testing_support::SteppedEngine run;
  run.engine().AddSystem<BackgroundWork>();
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
  ASSERT_TRUE(run.FramesUntil([&] { return waiter->resumed; }));
  EXPECT_TRUE(task->isDone());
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
  RecordingLog log;
  const auto task = BackgroundWork::Run([] { throw std::runtime_error("document too odd"); });
  ASSERT_TRUE(run.FramesUntil([&] { return task->isDone(); }));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("document too odd"), std::string::npos);
}

}  // namespace
