#pragma once

#include "platform/core/Component.h"

/// A road vehicle that crosses the railway sideways for ever, first towards world x = -27,
/// then between -27 and 31, each leg in 8 seconds.
class TruckMoveAnimation : public engine::Component {
 public:
  /// Turns to -90 degrees and drives to x = -27, then returns.
  void AIStraightMovement();
  /// Turns to +90 degrees and drives to x = 31, then goes out again.
  void AIReturnMovement();

 protected:
  void Start() override;
};
