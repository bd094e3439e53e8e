#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"

namespace engine {

class Engine;

/// Runs the routines of all components. Frame-phase waits (seconds, next frame, conditions)
/// are checked after Update, never in the frame that set them; end-of-frame waits after
/// LateUpdate and drawing.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(ComponentId owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(ComponentId owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t count() const { return entries_.size(); }

  void RunFramePhase();
  void RunEndOfFramePhase();

 private:
  struct Entry {
    std::uint64_t id;
    ComponentId owner;
    Routine::Handle handle;
    bool killed = false;
  };

  void Kill(Entry& e);

  void Resume(std::uint64_t id);
  void Sweep();
  bool Ready(const Routine::Wait& wait, bool endOfFrame) const;

  Engine& engine_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 0;
  std::vector<std::uint64_t> runningStack_;  // routines being resumed, innermost last
};

}  // namespace engine
