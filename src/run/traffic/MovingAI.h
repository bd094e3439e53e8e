#pragma once

#include "platform/core/Component.h"

/// A vehicle that drives along the railway towards the train and back, for ever: each leg
/// turns it about the vertical axis and moves its world z by moveValue in 8 seconds.
class MovingAI : public engine::Component {
 public:
  /// Length of one leg along the railway, in world units.
  int moveValue = 0;

  /// Turns to +90 degrees and drives to z - moveValue, then returns.
  void AIStraightMovement();
  /// Turns to -90 degrees and drives to z + moveValue, then goes out again.
  void AIReturnMovement();

 protected:
  void Start() override;
};
