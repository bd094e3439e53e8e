#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

/// Flurry's share of the analytics fan-out: events by name, the level as decimal text in a
/// parameter named like the event.
class FlurryHandler_Korvane : public engine::Component {
 public:
  /// The forwarder made last and not yet destroyed; null when there is none.
  inline static FlurryHandler_Korvane* Instance = nullptr;

  /// The account's API key (scene-supplied).
  std::string APIKey;

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, int level);

 protected:
  /// Registers the shared instance and keeps the forwarder across scene changes.
  void Awake() override;
  /// Starts the service before the first frame.
  void Start() override;
  void OnDestroy() override;
};
