#pragma once

#include <array>
#include <string_view>

namespace engine::statistics {

/// The statistics services the game reports to. The values are stored with queued events.
enum class Service {
  Firebase = 0,
  SocialAppEvents = 1,
  EngineStats = 2,
  GameAnalytics = 3,
  Flurry = 4,
  Adjust = 5,
};

inline constexpr std::array<Service, 6> kAllServices = {Service::Firebase,    Service::SocialAppEvents,
                                                        Service::EngineStats, Service::GameAnalytics,
                                                        Service::Flurry,      Service::Adjust};

/// Lower-case name of the service: its queue file name and its key in dumps and batches.
std::string_view ServiceName(Service service);

}  // namespace engine::statistics
