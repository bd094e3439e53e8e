#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

/// Work of the game that would stall frames if it ran on the main thread (reading a large
/// downloaded document), each piece on a thread of its own.
///
/// Added to the engine once (`engine.AddSystem<BackgroundWork>()`). Run hands back a task that
/// turns done in the system phase of the first frame after the work ended, so a routine that
/// waits for it (`co_await task;`) resumes on the main thread with the work's results in place.
/// The work must not touch game objects; it fills what it captured. Destroying the system waits
/// for the work still running.
class BackgroundWork : public EngineSystem {
 public:
  class Task {
   public:
    /// True from the frame that follows the end of the work.
    bool isDone() const { return done_; }

   private:
    friend class BackgroundWork;
    bool done_ = false;
    std::atomic<bool> finished_{false};
    std::thread thread_;
  };

  BackgroundWork() = default;
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;
  ~BackgroundWork() override;

  /// Starts work on the current engine's background system; without one (tests of a single
  /// component) the work runs here and now, and the task is done at once.
  static std::shared_ptr<Task> Run(std::function<void()> work);

  /// When set, every frame waits for the work started before its system phase, so a run on a
  /// fixed step sees each result in the same frame however fast the machine is (the headless
  /// driver). Off, a frame never waits.
  void SetWaitsEachFrame(bool waits) { waitsEachFrame_ = waits; }

  /// Marks the tasks whose work has ended as done (all of them, when waiting each frame).
  void Frame() override;

  /// Tasks started and not yet marked done.
  std::size_t pending() const { return running_.size(); }

 private:
  std::shared_ptr<Task> Start(std::function<void()> work);

  bool waitsEachFrame_ = false;
  std::vector<std::shared_ptr<Task>> running_;
};

}  // namespace engine
