/*
 * Collects calls from any thread in two locked queues and runs them on the game thread. Both Call
 * forms append to a queue, and Drain, begun by Start, empties them through RunPending at short
 * real-time intervals. The queues are static, so calls made before a component starts wait for its
 * first pass.
 */
#include "services/ads/MainThread.h"

#include <deque>
#include <mutex>

namespace {

struct ArgumentCall {
  std::function<void(const std::any&)> fn;
  std::any argument;
};

// Function-local statics are initialised once even when several threads arrive together, so the
// first Call may come from any thread.
std::mutex& callLock() {
  static std::mutex lock;
  return lock;
}
std::deque<ArgumentCall>& callList() {
  static std::deque<ArgumentCall> list;
  return list;
}
std::mutex& functionLock() {
  static std::mutex lock;
  return lock;
}
std::deque<std::function<void()>>& functionList() {
  static std::deque<std::function<void()>> list;
  return list;
}

constexpr float kDrainInterval = 0.01f;

}  // namespace

void MainThread::Call(std::function<void()> fn) {
  std::lock_guard lock(functionLock());
  functionList().push_back(std::move(fn));
}

void MainThread::CallWithArgument(std::function<void(const std::any&)> fn, std::any argument) {
  std::lock_guard lock(callLock());
  callList().push_back({std::move(fn), std::move(argument)});
}

void MainThread::RunPending() {
  // Each entry is taken under its lock and run outside it, so a call may queue further calls.
  for (;;) {
    ArgumentCall entry;
    {
      std::lock_guard lock(callLock());
      // The break leaves the outer loop, and the guard releases the lock on the way out.
      if (callList().empty()) break;
      entry = std::move(callList().front());
      callList().pop_front();
    }
    // An empty function is dropped, since calling it would throw.
    if (entry.fn) entry.fn(entry.argument);
  }
  // A plain call queued by an argument call still runs in this pass, but an argument call queued
  // from here waits for the next RunPending.
  for (;;) {
    std::function<void()> entry;
    {
      std::lock_guard lock(functionLock());
      if (functionList().empty()) break;
      entry = std::move(functionList().front());
      functionList().pop_front();
    }
    if (entry) entry();
  }
}

// The locks are taken one after the other, never together, so with other threads queueing the sum
// is not one exact moment.
std::size_t MainThread::pendingCount() {
  std::size_t count = 0;
  {
    std::lock_guard lock(callLock());
    count += callList().size();
  }
  std::lock_guard lock(functionLock());
  return count + functionList().size();
}

void MainThread::ClearPending() {
  {
    std::lock_guard lock(callLock());
    callList().clear();
  }
  std::lock_guard lock(functionLock());
  functionList().clear();
}

void MainThread::Start() { StartCoroutine(Drain()); }

engine::Routine MainThread::Drain() {
  for (;;) {
    RunPending();
    // Real time: a reward must still arrive while the game stands at time scale 0.
    co_await engine::WaitForSecondsRealtime{kDrainInterval};
  }
}
