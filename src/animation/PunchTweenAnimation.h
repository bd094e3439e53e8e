#pragma once

#include "platform/core/Component.h"
#include "platform/tween/TweenTypes.h"

/// A button that pulses: it grows by value on every axis and shrinks back, time seconds each
/// way, while it is active and switched on (the level-complete buttons).
class PunchTweenAnimation : public engine::Component {
 public:
  /// Growth added to each axis of the scale the button has when the pulse starts.
  float value = 0.0f;
  /// Seconds per grow or shrink.
  float time = 0.3f;

 protected:
  /// Starts a new pulse from the button's current scale.
  void OnEnable() override;
  /// Stops the pulse at the size it has reached; the button's other tweens (its scale-in) go on.
  void OnDisable() override;

 private:
  engine::TweenHandle pulse_;
};
