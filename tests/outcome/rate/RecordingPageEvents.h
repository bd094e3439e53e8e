#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/statistics/Client.h"
#include "platform/statistics/Services.h"
#include "services/analytics/AnalyticsHandler_Korvane.h"
#include "services/analytics/FirebaseHandler_Korvane.h"
#include "services/hub/PluginManager.h"

/// Records the page events the game reports through the service hub: makes the hub with the
/// analytics dispatcher and its first forwarder in the current engine and catches what reaches
/// that forwarder's service. Make it after the engine; the objects end with the engine.
class RecordingPageEvents : public engine::statistics::Client {
 public:
  RecordingPageEvents() {
    engine::statistics::Services::Use(engine::statistics::Service::Firebase, this);
    engine::GameObject* object = engine::GameObject::Create("PluginManager");
    hub = object->AddComponent<PluginManager>();
    object->AddComponent<AnalyticsHandler_Korvane>();
    object->AddComponent<FirebaseHandler_Korvane>();
  }
  RecordingPageEvents(const RecordingPageEvents&) = delete;
  RecordingPageEvents& operator=(const RecordingPageEvents&) = delete;
  ~RecordingPageEvents() override {
    engine::statistics::Services::Use(engine::statistics::Service::Firebase, nullptr);
    engine::statistics::Services::ClearReceived();
  }

  std::string Start(const nlohmann::ordered_json&) override { return kAvailable; }
  void Record(const engine::statistics::Event& event) override { names.push_back(event.name); }

  PluginManager* hub = nullptr;
  /// Event names in the order reported.
  std::vector<std::string> names;
};
