#pragma once

#include <functional>

#include "platform/tween/TweenTypes.h"

namespace engine {
class GameObject;
}

namespace traffic {

/// Seconds every leg of a shuttling vehicle takes, whatever its length.
inline constexpr float kLegTime = 8.0f;

/// One leg of a shuttling vehicle: sets its world rotation to a pure turn of yawDegrees about
/// the vertical axis, then moves the one world coordinate `axis` to `target` linearly in
/// kLegTime seconds and calls then.
void DriveLeg(engine::GameObject& vehicle, float yawDegrees, engine::Axes axis, float target,
              std::function<void()> then);

}  // namespace traffic
