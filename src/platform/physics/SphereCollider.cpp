/*
 * Stores the unscaled radius before calling ShapeChanged(), so shape() already describes the new
 * ball.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  return {.kind = ColliderShape::Kind::Sphere, .radius = radius_};
}

}  // namespace engine
