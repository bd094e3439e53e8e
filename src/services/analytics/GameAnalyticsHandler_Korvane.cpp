/*
 * Starts GameAnalytics with an empty settings object and turns event calls into records for it,
 * whatever the start returned.
 */
#include "services/analytics/GameAnalyticsHandler_Korvane.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/statistics/Services.h"

namespace {
using engine::statistics::Service;
using engine::statistics::Services;
}  // namespace

void GameAnalyticsHandler_Korvane::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void GameAnalyticsHandler_Korvane::Start() {
  const std::string status = Services::Start(Service::GameAnalytics, nlohmann::ordered_json::object());
  if (status != engine::statistics::Client::kAvailable) engine::Debug::Log("GameAnalytics not started: " + status);
}

void GameAnalyticsHandler_Korvane::OnDestroy() {
  // Destroying an older duplicate must not unregister the newer one that replaced it.
  if (Instance == this) Instance = nullptr;
}

void GameAnalyticsHandler_Korvane::LogEvent(std::string_view name) {
  Services::Record(Service::GameAnalytics, {.name = std::string(name)});
}

// Float holds every whole number up to 16777216 exactly; level 16777217 would be sent as 16777216.
// The overload without a level leaves the value unset.
void GameAnalyticsHandler_Korvane::LogEvent(std::string_view name, int level) {
  // The design event's value is a float in the service.
  Services::Record(Service::GameAnalytics, {.name = std::string(name), .value = static_cast<float>(level)});
}
