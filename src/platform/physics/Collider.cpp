/*
 * Forwards a collider's enabling, changes and destruction to the physics system through `system_`.
 * PhysicsSystem sets that pointer on registering the component and clears it on letting go; while
 * it is null the calls do nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() {
  if (system_) system_->ColliderGone(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return system_ ? system_->AttachedBody(*this) : nullptr; }

void Collider::OnEnable() {
  if (system_) system_->ColliderEnabled(*this);
}

void Collider::OnDisable() {
  if (system_) system_->ColliderDisabled(*this);
}

void Collider::ShapeChanged() {
  if (system_) system_->ColliderChanged(*this);
}

}  // namespace engine
