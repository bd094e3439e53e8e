#pragma once

#include "platform/physics/Collider.h"

namespace engine {

/// A box volume; size is the full edge lengths in the object's space (1 × 1 × 1 by default).
class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

  ColliderShape shape() const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
