#pragma once

#include "platform/core/Component.h"
#include "platform/tween/TweenTypes.h"

/// A button that bobs up and down by 30 canvas units, half a second each way, while it is
/// active and switched on (the menu's gift button while a gift is ready).
class ButtonJumpAnimation : public engine::Component {
 protected:
  /// Starts a new bob from wherever the button stands now.
  void OnEnable() override;
  /// Stops the bob where it is; the button's other tweens (its fly-in) go on.
  void OnDisable() override;

 private:
  engine::TweenHandle bob_;
};
