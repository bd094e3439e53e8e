/*
 * Ties the device's clock to the game's unscaled time.
 */
#include "driver/GameClock.h"

#include "platform/core/Time.h"
#include "platform/device/Device.h"

namespace driver {

void FollowGameTime(std::chrono::system_clock::time_point base, double since) {
  // Captured by value, as the function is called long after this one returns. With since 5, at
  // time 7.5 it reads base plus 2.5 seconds.
  engine::Device::SetClock([base, since] {
    const double elapsed = engine::Time::unscaledTimeAsDouble() - since;
    return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                      std::chrono::duration<double>(elapsed));
  });
}

}  // namespace driver
