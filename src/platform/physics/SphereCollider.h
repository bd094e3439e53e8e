#pragma once

#include "platform/physics/Collider.h"

namespace engine {

/// A ball volume; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
