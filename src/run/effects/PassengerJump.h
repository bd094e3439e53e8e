#pragma once

#include "platform/core/Component.h"

/// A waiting passenger's hop: while shown, after `delay` seconds it bobs its world height up
/// to jumpValue and back for ever; hiding it stops the hop.
class PassengerJump : public engine::Component {
 public:
  /// World height at the top of the hop.
  float jumpValue = 0.0f;
  /// Seconds before the first hop.
  float delay = 0.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
