#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

/// A train picture that drives across its panel from mStartPos to mEndPos along x, again and
/// again, while it is active. Only the first crossing after it becomes active waits
/// mDelayTime (after a quarter of a second).
class TrainMovingUIAnimation : public engine::Component {
 public:
  /// Local positions; only mEndPos.x is driven to.
  engine::Vector3 mStartPos;
  engine::Vector3 mEndPos;
  /// Seconds per crossing.
  float mTweenTime = 0.0f;
  /// Seconds the first crossing waits.
  float mDelayTime = 0.0f;

  /// The first crossing.
  void StartMovement();
  /// Back to the start, then another crossing without delay.
  void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Drive(float delay);
};
