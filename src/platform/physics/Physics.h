#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class PhysicsSystem;

/// The physics of the current engine, as game code writes it. Without a PhysicsSystem on the
/// engine the calls log an error and find nothing.
class Physics {
 public:
  /// Every collider taking part whose volume touches the ball (triggers included).
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius);
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  /// The current engine's physics, or null.
  static PhysicsSystem* system();
};

}  // namespace engine
