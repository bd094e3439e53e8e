#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/Signal.h"

namespace engine {

/// One handler that a layer above registers and a layer below calls: the newest registration
/// fills the slot, as the newest page replaces an older one of its kind, and a registration's
/// connection empties the slot only while that registration is still the one in it.
template <typename T>
class RegistrationSlot {
 public:
  RegistrationSlot() : state_(std::make_shared<State>()) {}
  RegistrationSlot(const RegistrationSlot&) = delete;
  RegistrationSlot& operator=(const RegistrationSlot&) = delete;

  Connection Register(T value) {
    const std::uint64_t id = ++state_->lastId;
    state_->id = id;
    state_->value.emplace(std::move(value));
    std::weak_ptr<State> weak = state_;
    return Connection([weak, id] {
      std::shared_ptr<State> state = weak.lock();
      if (!state || state->id != id) return;
      state->id = 0;
      state->value.reset();
    });
  }

  /// The registered value, or null while the slot is empty.
  const T* get() const { return state_->value ? &*state_->value : nullptr; }
  explicit operator bool() const { return state_->value.has_value(); }
  /// A copy of the registered value, or fallback while the slot is empty.
  T ValueOr(T fallback) const { return state_->value.value_or(std::move(fallback)); }

 private:
  struct State {
    std::uint64_t lastId = 0;
    std::uint64_t id = 0;
    std::optional<T> value;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
