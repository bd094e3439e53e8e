#include "platform/core/BackgroundWork.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// A failure inside the work must not end the program from a thread nobody waits on.
void RunGuarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Background work failed: ") + e.what());
  } catch (...) {
    Debug::LogError("Background work failed");
  }
}

}  // namespace

BackgroundWork::~BackgroundWork() {
  for (const auto& task : running_) {
    if (task->thread_.joinable()) task->thread_.join();
  }
}

std::shared_ptr<BackgroundWork::Task> BackgroundWork::Run(std::function<void()> work) {
  Engine* engine = Engine::TryCurrent();
  if (BackgroundWork* system = engine ? engine->GetSystem<BackgroundWork>() : nullptr) {
    return system->Start(std::move(work));
  }
  RunGuarded(work);
  auto task = std::make_shared<Task>();
  task->finished_ = true;
  task->done_ = true;
  return task;
}

std::shared_ptr<BackgroundWork::Task> BackgroundWork::Start(std::function<void()> work) {
  auto task = std::make_shared<Task>();
  task->order_ = started_++;
#if defined(__EMSCRIPTEN__)
  // The browser page has no threads: the work runs now, and is done in the next frame as it
  // would be after a quick thread.
  RunGuarded(work);
  task->finished_ = true;
#else
  Task* raw = task.get();
  task->thread_ = std::thread([raw, work = std::move(work)] {
    RunGuarded(work);
    raw->finished_.store(true);
  });
#endif
  running_.push_back(task);
  return task;
}

bool BackgroundWork::DueNow(const Task& task) const {
  if (schedule_) {
    const std::optional<long> frame = schedule_(task.order_);
    return frame && *frame <= Time::frameCount();
  }
  return waitsEachFrame_ || task.finished_.load();
}

void BackgroundWork::Frame() {
  std::erase_if(running_, [this](const std::shared_ptr<Task>& task) {
    if (!DueNow(*task)) return false;
    if (task->thread_.joinable()) task->thread_.join();
    task->done_ = true;
    if (doneListener_) doneListener_(task->order_);
    return true;
  });
}

}  // namespace engine
