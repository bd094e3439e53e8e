#pragma once

#include "platform/core/Component.h"

/// An endless spin: two turns about the vertical axis every 10 seconds, restarting from the
/// start each time.
class TweenRotation : public engine::Component {
 protected:
  void Start() override;
};
