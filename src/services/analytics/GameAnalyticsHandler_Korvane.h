#pragma once

#include <string_view>

#include "platform/core/Component.h"

/// GameAnalytics' share of the analytics fan-out: design events, the level as the event's value.
class GameAnalyticsHandler_Korvane : public engine::Component {
 public:
  /// The forwarder made last and not yet destroyed; null when there is none.
  inline static GameAnalyticsHandler_Korvane* Instance = nullptr;

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, int level);

 protected:
  /// Registers the shared instance and keeps the forwarder across scene changes.
  void Awake() override;
  /// Starts the service before the first frame.
  void Start() override;
  void OnDestroy() override;
};
