/*
 * Sends app events to the social network's service, but asks the SDK hook before each one. Events
 * that come too early are dropped, not queued.
 */
#include "services/analytics/SocialEventsHandler_Korvane.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/statistics/Services.h"

namespace {
using engine::statistics::Service;
using engine::statistics::Services;

// Every app event counts once towards the event's sum.
constexpr double kValueToSum = 1.0;

// The first test guards the call: invoking an empty std::function throws std::bad_function_call.
bool SdkReady() { return SocialEventsHandler_Korvane::SdkInitialized && SocialEventsHandler_Korvane::SdkInitialized(); }
}  // namespace

void SocialEventsHandler_Korvane::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void SocialEventsHandler_Korvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SocialEventsHandler_Korvane::LogEvent(std::string_view name) {
  // Asked afresh on each event, so reports begin to flow as soon as the hook answers true.
  if (!SdkReady()) return;
  Services::Record(Service::SocialAppEvents, {.name = std::string(name), .value = kValueToSum});
}

void SocialEventsHandler_Korvane::LogEvent(std::string_view name, int level) {
  if (!SdkReady()) return;
  Services::Record(Service::SocialAppEvents,
                   {.name = std::string(name), .parameters = {{std::string(name), level}}, .value = kValueToSum});
}
