#pragma once

#include <string_view>

#include "platform/core/Component.h"

/// Firebase's share of the analytics fan-out: events by name, the level as "level_no".
class FirebaseHandler_Korvane : public engine::Component {
 public:
  /// The forwarder made last and not yet destroyed; null when there is none.
  inline static FirebaseHandler_Korvane* Instance = nullptr;

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, int level);

 protected:
  /// Registers the shared instance and keeps the forwarder across scene changes.
  void Awake() override;
  /// Starts the service before the first frame.
  void Start() override;
  void OnDestroy() override;
};
