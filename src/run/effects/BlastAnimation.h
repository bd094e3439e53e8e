#pragma once

#include "platform/core/Component.h"

/// The push of a crash: on its first frame throws every physics body within explosionRadius
/// away from this object and upwards.
class BlastAnimation : public engine::Component {
 public:
  /// World units.
  float explosionRadius = 0.0f;

 protected:
  void Start() override;
};
