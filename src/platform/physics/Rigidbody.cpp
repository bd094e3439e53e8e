/*
 * Keeps a rigid body's settings and passes the work on to its physics system. Setters store the
 * value before they notify, because the system receives only the body and must read the new value
 * from it. Without a system, settings are still kept, but forces and moves are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsSystem.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (system_) system_->BodyGone(*this);
}

// Setting the current value again returns early, so the system is not notified.
void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  SettingsChanged();
}

void Rigidbody::SetMass(float mass) {
  if (mass_ == mass) return;
  mass_ = mass;
  SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints_ == constraints) return;
  constraints_ = constraints;
  SettingsChanged();
}

Vector3 Rigidbody::velocity() const { return system_ ? system_->BodyVelocity(*this) : velocity_; }

// Stored even without a system, so that velocity() can still return it.
void Rigidbody::SetVelocity(Vector3 velocity) {
  velocity_ = velocity;
  if (system_) system_->SetBodyVelocity(*this, velocity);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (system_) system_->AddBodyForce(*this, force, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (system_) {
    system_->AddBodyExplosionForce(*this, explosionForce, explosionPosition, explosionRadius, upwardsModifier, mode);
  }
}

// The latest request wins: after targets 1 and 2, only 2 is pending. Rotation waits in its own
// field, so neither request overwrites the other.
void Rigidbody::MovePosition(Vector3 position) {
  if (!system_) return;
  pendingPosition_ = position;
  system_->BodyMoveRequested(*this);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!system_) return;
  pendingRotation_ = rotation;
  system_->BodyMoveRequested(*this);
}

void Rigidbody::OnEnable() {
  if (system_) system_->BodyEnabled(*this);
}

void Rigidbody::OnDisable() {
  if (system_) system_->BodyDisabled(*this);
}

void Rigidbody::SettingsChanged() {
  if (system_) system_->BodyChanged(*this);
}

}  // namespace engine
