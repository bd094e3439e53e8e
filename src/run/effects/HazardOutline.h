#pragma once

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/math/Color.h"

/// Puts a band of colour round every shape of its object (an obstacle, an oncoming vehicle)
/// while high contrast is on (AccessibilityOptions), and takes it away when it goes off; an
/// object shown again takes the switch as it stands then.
class HazardOutline : public engine::Component {
 public:
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(bool on);

  engine::ScopedConnection switched_;
};
