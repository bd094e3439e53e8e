/*
 * Starts Flurry with the scene's key and turns event calls into records for it. The outcome of the
 * start is only logged; later events do not consult it.
 */
#include "services/analytics/FlurryHandler_Korvane.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/statistics/Services.h"

namespace {
using engine::statistics::Service;
using engine::statistics::Services;
}  // namespace

void FlurryHandler_Korvane::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void FlurryHandler_Korvane::Start() {
  // APIKey is read here and not again, so it must be set before Start runs; a later change has no
  // effect.
  const nlohmann::ordered_json settings{
      {"apiKey", APIKey}, {"crashReporting", true}, {"logging", true}, {"logLevel", "verbose"}, {"messaging", true}};
  const std::string status = Services::Start(Service::Flurry, settings);
  if (status != engine::statistics::Client::kAvailable) engine::Debug::Log("Flurry not started: " + status);
}

void FlurryHandler_Korvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FlurryHandler_Korvane::LogEvent(std::string_view name) {
  Services::Record(Service::Flurry, {.name = std::string(name)});
}

void FlurryHandler_Korvane::LogEvent(std::string_view name, int level) {
  // Level 3 of "Game_Page" becomes the parameter Game_Page = "3", text rather than a number.
  Services::Record(Service::Flurry,
                   {.name = std::string(name), .parameters = {{std::string(name), std::to_string(level)}}});
}
