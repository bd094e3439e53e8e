#pragma once

#include "platform/core/Component.h"

/// A clean-up volume that hides the obstacles entering it.
class RemoveObstacles : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
