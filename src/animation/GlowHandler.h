#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

/// A glow that sits in front of its model: when shown, it takes pos1 if the model's topmost
/// object is turned round (180 degrees about the vertical axis), pos2 otherwise.
class GlowHandler : public engine::Component {
 public:
  /// Local positions for a model turned round and for one facing ahead.
  engine::Vector3 pos1{0.0f, 0.35f, -0.25f};
  engine::Vector3 pos2{0.0f, 0.35f, 0.25f};

 protected:
  void OnEnable() override;
};
