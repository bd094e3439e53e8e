#pragma once

#include <cstdint>

#include "platform/core/Transform.h"

namespace engine {

class GameObject;

/// How a tween repeats. A looping or ping-pong tween never completes; it runs until cancelled
/// or until its object is destroyed.
enum class LoopType : int {
  none = 0,
  once = none,
  /// Jumps back to the start after each pass.
  loop = 1,
  /// Runs to the end, then back to the start, and so on; each leg takes the tween's time.
  pingPong = 2,
};

/// The components of a vector that a to or from tween drives; the others are left alone, so
/// another motion may own them.
enum class Axes : unsigned {
  x = 1,
  y = 2,
  z = 4,
  xy = 3,
  xz = 5,
  yz = 6,
  all = 7,
};

/// Names one tween; goes stale (IsRunning answers false) once the tween completes, is cancelled
/// or loses its object. Ids are never reused.
struct TweenHandle {
  std::uint64_t id = 0;

  bool valid() const { return id != 0; }
  bool operator==(const TweenHandle&) const = default;
};

/// The object a tween drives or belongs to, given by reference, by pointer (null: no object,
/// nothing starts) or by its transform.
class TweenTarget {
 public:
  TweenTarget(GameObject& object) : object_(&object) {}
  TweenTarget(GameObject* object) : object_(object) {}
  TweenTarget(Transform& transform) : object_(&transform.gameObject()) {}

  GameObject* object() const { return object_; }

 private:
  GameObject* object_;
};

}  // namespace engine
