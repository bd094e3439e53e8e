#pragma once

#include "platform/core/Component.h"

/// Puts an obstacle's physics body back at rest, held in place without gravity, each time the
/// obstacle is shown, so that one knocked away by a booster comes back from its pool standing.
class ObstacleBodyReset : public engine::Component {
 protected:
  void OnEnable() override;
};
