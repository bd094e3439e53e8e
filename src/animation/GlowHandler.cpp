#include "animation/GlowHandler.h"

#include <cmath>

#include "platform/core/GameObject.h"

void GlowHandler::OnEnable() {
  const float heading = transform().root()->localEulerAngles().y;
  // A heading set to 180 comes back from the rotation with rounding, so a hair's breadth counts.
  const bool turnedRound = std::fabs(heading - 180.0f) < 1e-3f;
  transform().SetLocalPosition(turnedRound ? pos1 : pos2);
}
