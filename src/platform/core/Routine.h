#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class RoutineScheduler;

/// Waits a routine can make with co_await.
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> done;
};

/// Anything that reports completion, such as a web request or a scene load in progress.
template <typename T>
concept Completable = requires(const T& t) {
  { t->isDone() } -> std::convertible_to<bool>;
};

/// Names a running routine; goes stale when it ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  bool valid() const { return id != 0; }
};

/// A routine of the game: a C++20 coroutine that waits seconds or frames between its steps.
/// Started by Component::StartCoroutine; it may co_await another Routine, which then runs as a
/// routine of the same component until it ends.
class Routine {
 public:
  struct Wait {
    enum class Kind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0.0;
    long frameSet = 0;
    std::function<bool()> done;
  };

  struct promise_type {
    Wait wait;
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t ownerComponent = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine child);
    template <Completable T>
    std::suspend_always await_transform(T operation) {
      return await_transform(WaitUntil{[op = std::move(operation)] { return static_cast<bool>(op->isDone()); }});
    }
  };

  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Gives up ownership of the coroutine frame (to the scheduler).
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_ = nullptr;
};

}  // namespace engine
