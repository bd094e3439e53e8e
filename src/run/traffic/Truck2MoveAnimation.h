#pragma once

#include "platform/core/Component.h"

/// The mirror image of TruckMoveAnimation: first towards world x = 31, then between 31 and
/// -27, each leg in 8 seconds.
class Truck2MoveAnimation : public engine::Component {
 public:
  /// Turns to +90 degrees and drives to x = 31, then returns.
  void AIStraightMovement();
  /// Turns to -90 degrees and drives to x = -27, then goes out again.
  void AIReturnMovement();

 protected:
  void Start() override;
};
