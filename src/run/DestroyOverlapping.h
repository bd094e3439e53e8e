#pragma once

#include "platform/core/Component.h"

/// A clean-up volume that hides the obstacles and destroys the coins entering it.
class DestroyOverlapping : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
