#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Names a game object; goes stale when the object is destroyed (the slot's generation moves on).
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool valid() const { return generation != 0; }
  bool operator==(const ObjectId&) const = default;
};

/// Names a component for the lifetime of the component; never reused.
using ComponentId = std::uint64_t;

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(const engine::ObjectId& id) const noexcept {
    // Both halves count where size_t has 32 bits (the browser build) as well as 64.
    return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(id.generation) << 32) | id.index);
  }
};
