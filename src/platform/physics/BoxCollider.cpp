/*
 * Reports each size set to the physics step, even an unchanged one.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const { return {.kind = ColliderShape::Kind::Box, .size = size_}; }

}  // namespace engine
