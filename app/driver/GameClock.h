#pragma once

#include <chrono>

namespace driver {

/// Sets the device's clock to read base when the game's unscaled time is since, and to advance
/// with the game's unscaled time from there: a scripted or replayed session reads the same
/// clock in every frame however fast it runs.
void FollowGameTime(std::chrono::system_clock::time_point base, double since);

}  // namespace driver
