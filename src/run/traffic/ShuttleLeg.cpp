/*
 * Turns a vehicle at once, drives it along one axis and then calls the caller's follow-up, which
 * lets callers chain legs into an endless shuttle.
 */
#include "run/traffic/ShuttleLeg.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tween.h"

namespace traffic {

void DriveLeg(engine::GameObject& vehicle, float yawDegrees, engine::Axes axis, float target,
              std::function<void()> then) {
  vehicle.transform().SetRotation(engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
  // All three components hold the target because `axis` picks the one that is used.
  const engine::Vector3 to{target, target, target};
  engine::Tween::MoveTo(vehicle, {.to = to,
                                  .axes = axis,
                                  .time = kLegTime,
                                  .ease = engine::EaseType::linear,
                                  .onComplete = std::move(then)});
}

}  // namespace traffic
