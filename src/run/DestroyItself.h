#pragma once

#include "platform/core/Component.h"

/// A volume that hides its own object when an obstacle enters it (a pickup giving way).
class DestroyItself : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
