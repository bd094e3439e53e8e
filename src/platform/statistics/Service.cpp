/*
 * Maps each service to the fixed text used in file names and JSON.
 */
#include "platform/statistics/Service.h"

namespace engine::statistics {

std::string_view ServiceName(Service service) {
  switch (service) {
    case Service::Firebase: return "firebase";
    case Service::SocialAppEvents: return "social_app_events";
    case Service::EngineStats: return "engine_stats";
    case Service::GameAnalytics: return "gameanalytics";
    case Service::Flurry: return "flurry";
    case Service::Adjust: return "adjust";
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return "unknown";
}

}  // namespace engine::statistics
