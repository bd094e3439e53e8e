/*
 * Drives coroutines step by step: Start takes over a routine's frame and runs it at once to its
 * first wait, and each co_await records in the promise what the routine waits for. The two frame
 * phases first collect the ids whose wait is over, then resume them by id, because a resumed
 * routine may start or stop others and so move or empty entries. A frame is destroyed when its
 * routine ends or is stopped, and Sweep erases the emptied entries once no routine is on the
 * stack.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

// Logs rather than rethrows, so the exception does not leave resume(); the coroutine then reaches
// its final suspend point and Resume destroys it like one that finished normally.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Debug::LogError(std::string("routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("routine failed");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = {Wait::Kind::Seconds, Time::timeAsDouble() + w.seconds, Time::frameCount(), {}};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {Wait::Kind::Realtime, Time::unscaledTimeAsDouble() + w.seconds, Time::frameCount(), {}};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = {Wait::Kind::NextFrame, 0.0, Time::frameCount(), {}};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  wait = {Wait::Kind::EndOfFrame, 0.0, Time::frameCount(), {}};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {Wait::Kind::Until, 0.0, Time::frameCount(), std::move(w.done)};
  return {};
}
// The child runs to its own first wait inside this call. Even if it has already ended by then, the
// parent resumes in a later frame at the earliest, because Ready turns down the frame that set the
// wait.
std::suspend_always Routine::promise_type::await_transform(Routine child) {
  RoutineScheduler* s = scheduler;
  const RoutineHandle h = s->Start(ownerComponent, std::move(child));
  wait = {Wait::Kind::Until, 0.0, Time::frameCount(), [s, h] { return !s->IsRunning(h); }};
  return {};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(ComponentId owner, Routine routine) {
  Routine::Handle h = routine.Release();
  // An empty routine gets handle id 0. Real ids start at 1, so IsRunning answers false for it.
  if (!h) return {};
  // Both fields must be set before the first resume, since awaiting a child routine reads them.
  h.promise().scheduler = this;
  h.promise().ownerComponent = owner;
  const std::uint64_t id = ++nextId_;
  entries_.push_back({id, owner, h});
  Resume(id);
  Sweep();
  return RoutineHandle{id};
}

void RoutineScheduler::Kill(Entry& e) {
  if (!e.handle) return;
  // A routine that stops itself (say by hiding its own object) is still on the stack; its frame
  // is destroyed once it has suspended.
  if (std::find(runningStack_.begin(), runningStack_.end(), e.id) != runningStack_.end()) {
    e.killed = true;
    return;
  }
  e.handle.destroy();
  e.handle = nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_) {
    if (e.id == handle.id) Kill(e);
  }
  Sweep();
}

void RoutineScheduler::StopAll(ComponentId owner) {
  for (auto& e : entries_) {
    if (e.owner == owner) Kill(e);
  }
  Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) {
                       return e.id == handle.id && e.handle && !e.killed && !e.handle.done();
                     });
}

bool RoutineScheduler::Ready(const Routine::Wait& wait, bool endOfFrame) const {
  using Kind = Routine::Wait::Kind;
  if (endOfFrame) return wait.kind == Kind::EndOfFrame;
  // An end-of-frame wait skips the frame test below, so it can end in the very frame that set it.
  if (wait.kind == Kind::EndOfFrame) return false;
  // A wait set in frame 10 ends in frame 11 at the earliest, even WaitForSeconds with 0 seconds.
  if (Time::frameCount() <= wait.frameSet) return false;
  switch (wait.kind) {
    case Kind::None:
    case Kind::NextFrame:
      return true;
    case Kind::Seconds:
      // The small tolerance keeps rounding in the clock from costing an extra frame: with until at
      // 1.0, a clock at 0.9999999999 counts as there.
      return Time::timeAsDouble() >= wait.until - 1e-9;
    case Kind::Realtime:
      return Time::unscaledTimeAsDouble() >= wait.until - 1e-9;
    case Kind::Until:
      // An empty condition counts as met. The condition is called while a frame phase loops over
      // entries_, so it must not start or stop routines.
      return !wait.done || wait.done();
    case Kind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(std::uint64_t id) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id != id || !entries_[i].handle) continue;
    if (entries_[i].killed) return;
    // The handle is copied because a reference into entries_ would dangle if the routine starts
    // another and the vector grows.
    Routine::Handle h = entries_[i].handle;
    runningStack_.push_back(id);
    h.resume();
    runningStack_.pop_back();
    // The vector may have grown while the routine ran; find the entry again.
    for (auto& e : entries_) {
      if (e.id == id && e.handle && (e.handle.done() || e.killed)) {
        e.handle.destroy();
        e.handle = nullptr;
      }
    }
    return;
  }
}

void RoutineScheduler::RunFramePhase() {
  std::vector<std::uint64_t> due;
  for (const auto& e : entries_) {
    if (!e.handle || e.killed) continue;
    if (!engine_.FindComponent(e.owner)) continue;
    if (Ready(e.handle.promise().wait, false)) due.push_back(e.id);
  }
  // A routine stopped by one resumed earlier in this list has no handle left, so Resume passes
  // over it.
  for (std::uint64_t id : due) Resume(id);
  // Owners that went away end their routines here.
  for (auto& e : entries_) {
    if (e.handle && !engine_.FindComponent(e.owner)) Kill(e);
  }
  Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
  // Collected before anything is resumed, so a routine that waits for the end of the frame again
  // here runs next frame, not in an endless loop.
  std::vector<std::uint64_t> due;
  for (const auto& e : entries_) {
    if (e.handle && !e.killed && engine_.FindComponent(e.owner) && Ready(e.handle.promise().wait, true)) {
      due.push_back(e.id);
    }
  }
  for (std::uint64_t id : due) Resume(id);
  Sweep();
}

void RoutineScheduler::Sweep() {
  // Erasing now would shift entries under callers further up the stack; the outermost call sweeps
  // after its routine has suspended.
  if (!runningStack_.empty()) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
