/*
 * Forwards game events to Adjust by token. Start opens the service and loads the token table;
 * LogEvent then looks each name up and records the token in its place. Until the table is filled,
 * every lookup misses and events are dropped silently.
 */
#include "services/analytics/AdjustHandler_Korvane.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/statistics/Services.h"
#include "platform/device/AssetPath.h"

namespace {
using engine::statistics::Service;
using engine::statistics::Services;
}  // namespace

void AdjustHandler_Korvane::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void AdjustHandler_Korvane::Start() {
  const nlohmann::ordered_json settings{{"appToken", AppToken}, {"environment", Environment}, {"logLevel", "suppress"}};
  const std::string status = Services::Start(Service::Adjust, settings);
  if (status != engine::statistics::Client::kAvailable) engine::Debug::Log("Adjust not started: " + status);
  // Loaded whether or not the service started. A failed load leaves EventTokens as it was instead
  // of replacing it.
  if (auto table = AdjustTokens::Load(engine::AssetPath(TokenTableFile))) EventTokens = std::move(*table);
}

void AdjustHandler_Korvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdjustHandler_Korvane::LogEvent(std::string_view name) {
  const std::string* token = EventTokens.Find(name);
  // A name outside the table is not an error, just an event Adjust does not track.
  if (!token) return;
  Services::Record(Service::Adjust, {.name = *token});
  engine::Debug::Log(*token + "called");
}

void AdjustHandler_Korvane::LogEvent(std::string_view name, int level) {
  const std::string* token = EventTokens.Find(name);
  if (!token) return;
  // The level is sent as text, so level 7 becomes "7".
  Services::Record(Service::Adjust, {.name = *token, .parameters = {{"level", std::to_string(level)}}});
}
