#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class PhysicsSystem;

/// Axes along or about which a rigid body may not move, in world space; combine with |.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

/// How a force is applied: Force and Acceleration act over the next physics step (Acceleration
/// ignores mass); Impulse and VelocityChange act at once (VelocityChange ignores mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Puts its object under the physics simulation: the object's pose follows the body (dynamic)
/// or the body follows the object (kinematic). The colliders of the object and of children
/// without a nearer rigid body make up its volume. Takes part only while active and enabled;
/// a body that leaves the simulation (hidden) comes back at rest.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  /// A kinematic body is moved by the game (transform or MovePosition), not by forces.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  /// Kilograms; 1 by default.
  float mass() const { return mass_; }
  void SetMass(float mass);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  /// World units per second. Set while out of the simulation, it is the velocity it starts with.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);

  /// Ignored on kinematic bodies and on bodies not in the simulation.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// A push away from position that fades linearly to nothing at radius (radius 0: full force
  /// at any distance). A positive upwardsModifier moves the push's origin that far down, so the
  /// body is also thrown upwards.
  void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  /// Moves the body to position (world) at the next physics step; meant for kinematic bodies,
  /// which then push dynamic ones on their way.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;

  void SettingsChanged();

  PhysicsSystem* system_ = nullptr;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1.0f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_;  // the velocity to start with when it joins the simulation
  std::optional<Vector3> pendingPosition_;
  std::optional<Quaternion> pendingRotation_;
};

}  // namespace engine
