#pragma once

#include "platform/core/Component.h"

/// An effect that hides itself 5 seconds after each time it is shown.
class DestroyEffectItself : public engine::Component {
 protected:
  void OnEnable() override;
};
