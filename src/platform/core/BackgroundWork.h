#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    /// Its place among the work started on its system, counted from 0.
    std::uint64_t order() const { return order_; }

   private:
    friend class BackgroundWork;
    bool done_ = false;
    std::uint64_t order_ = 0;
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

  /// Hears the order of each task in the frame it turns done (the replay recorder).
  void SetDoneListener(std::function<void(std::uint64_t order)> listener) { doneListener_ = std::move(listener); }
  /// For a session played again as it went: the frame (Time::frameCount) in which the task of
  /// this order turns done, waiting for its work then if need be; nullopt keeps it running.
  /// Replaces the system's own judgement while set.
  using Schedule = std::function<std::optional<long>(std::uint64_t order)>;
  void SetSchedule(Schedule schedule) { schedule_ = std::move(schedule); }

  /// Marks the tasks whose work has ended as done (all of them, when waiting each frame).
  void Frame() override;

  /// Tasks started and not yet marked done.
  std::size_t pending() const { return running_.size(); }

 private:
  std::shared_ptr<Task> Start(std::function<void()> work);

  /// Whether the task turns done in this frame.
  bool DueNow(const Task& task) const;

  bool waitsEachFrame_ = false;
  std::vector<std::shared_ptr<Task>> running_;
  std::uint64_t started_ = 0;
  std::function<void(std::uint64_t)> doneListener_;
  Schedule schedule_;
};

}  // namespace engine
