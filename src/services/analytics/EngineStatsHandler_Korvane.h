#pragma once

#include <string_view>

#include "platform/core/Component.h"

/// The engine vendor's statistics in the analytics fan-out: custom events, the level as a
/// parameter named like the event.
class EngineStatsHandler_Korvane : public engine::Component {
 public:
  /// The forwarder made last and not yet destroyed; null when there is none.
  inline static EngineStatsHandler_Korvane* Instance = nullptr;

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, int level);

 protected:
  /// Registers the shared instance and keeps the forwarder across scene changes.
  void Awake() override;
  void OnDestroy() override;
};
