#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

/// Hands calls from other threads (advert networks, downloads) to the game thread. Two lists
/// shared by every user: calls with one argument and calls without; each has its own lock,
/// held only while an entry is added or taken. While a MainThread component is active its
/// routine runs every pending call every 0.01 s of real time (also while the game is paused),
/// the one-argument list first.
class MainThread : public engine::Component {
 public:
  /// Queues fn; callable from any thread.
  static void Call(std::function<void()> fn);
  /// Queues fn with its argument; callable from any thread.
  template <typename Arg, typename Fn>
  static void Call(Fn fn, Arg argument) {
    CallWithArgument(
        [fn = std::move(fn)](const std::any& a) { fn(std::any_cast<const Arg&>(a)); },
        std::any(std::move(argument)));
  }

  /// Runs every queued call in order, entries queued meanwhile included. Game thread only.
  static void RunPending();
  static std::size_t pendingCount();
  /// Drops every queued call (for tests starting afresh).
  static void ClearPending();

 protected:
  /// Starts the draining routine.
  void Start() override;

 private:
  static void CallWithArgument(std::function<void(const std::any&)> fn, std::any argument);
  engine::Routine Drain();
};
