/*
 * Passes each named event to the engine statistics service without starting that service here.
 */
#include "services/analytics/EngineStatsHandler_Korvane.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/statistics/Services.h"

namespace {
using engine::statistics::Service;
using engine::statistics::Services;
}  // namespace

void EngineStatsHandler_Korvane::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void EngineStatsHandler_Korvane::OnDestroy() {
  // A newer forwarder may have taken over the pointer in Awake, so only the current holder clears
  // it.
  if (Instance == this) Instance = nullptr;
}

void EngineStatsHandler_Korvane::LogEvent(std::string_view name) {
  Services::Record(Service::EngineStats, {.name = std::string(name)});
}

void EngineStatsHandler_Korvane::LogEvent(std::string_view name, int level) {
  // Event "Game_Page" at level 3 carries the parameter Game_Page = 3.
  Services::Record(Service::EngineStats, {.name = std::string(name), .parameters = {{std::string(name), level}}});
}
