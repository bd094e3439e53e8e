/*
 * Starts Firebase once and turns event calls into records for it. Awake publishes the instance
 * before Start runs, so an event can be recorded before the service was asked to start.
 */
#include "services/analytics/FirebaseHandler_Korvane.h"

#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/statistics/Services.h"

namespace {
using engine::statistics::Service;
using engine::statistics::Services;
}  // namespace

void FirebaseHandler_Korvane::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void FirebaseHandler_Korvane::Start() {
  const std::string status = Services::Start(Service::Firebase, nlohmann::ordered_json::object());
  // A failed start is logged and nothing more: no flag is kept, and LogEvent records regardless.
  if (status != engine::statistics::Client::kAvailable) {
    engine::Debug::LogError("Could not resolve all Firebase dependencies: " + status);
  }
}

void FirebaseHandler_Korvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FirebaseHandler_Korvane::LogEvent(std::string_view name) {
  Services::Record(Service::Firebase, {.name = std::string(name)});
}

void FirebaseHandler_Korvane::LogEvent(std::string_view name, int level) {
  // The key is the same for every event, so level 3 of "Game_Page" is sent as level_no = 3.
  Services::Record(Service::Firebase,
                   {.name = std::string(name), .parameters = {{"level_no", static_cast<std::int64_t>(level)}}});
}
