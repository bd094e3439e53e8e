#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

/// The volume a collider takes in its object's space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  Vector3 size = Vector3::one();  // box: full edge lengths
  float radius = 0.5f;            // sphere
};

/// A volume of an object that the physics step knows. A trigger volume reports the colliders
/// that begin to overlap it (OnTriggerEnter on both objects) and pushes nothing; a solid one
/// stops rigid bodies. Takes part only while active in the hierarchy and enabled (SetEnabled).
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Offset of the volume from the object's origin, in the object's space.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  /// The rigid body this collider moves with: the nearest one on its object or a parent that
  /// takes part in the simulation, or null.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Tells the physics step that the volume changed.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;
  bool isTrigger_ = false;
  Vector3 center_;
};

}  // namespace engine
