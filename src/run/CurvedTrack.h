#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

/// Carries the train from one lane to the other on a curved switch piece. The piece covers
/// `length` units of z centred on its own position; every tyre of the current train that comes
/// onto it from its start lane follows a smooth S from the start lane's x (the piece's own x)
/// to that x + `lateralShift`, turned along the curve, so that the tyre's own forward motion
/// keeps it on the curve; at the far end the tyre is set straight on the new lane. Tyres on the
/// other lane pass underneath untouched.
class CurvedTrack : public engine::Component {
 public:
  /// World x change from the start lane to the end lane (+1.229 to the right lane).
  float lateralShift = 1.229f;
  /// Length along z.
  float length = 4.0f;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  float startX_ = 0.0f;
  float startZ_ = 0.0f;
  std::vector<engine::ObjectId> steering_;
};
