#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"

/// The social network's app events in the analytics fan-out. Reports are dropped until the
/// social-network SDK says it is initialised.
class SocialEventsHandler_Korvane : public engine::Component {
 public:
  /// The forwarder made last and not yet destroyed; null when there is none.
  inline static SocialEventsHandler_Korvane* Instance = nullptr;

  /// Answers whether the social-network SDK is initialised; set by the social login. Unset means
  /// not initialised.
  inline static std::function<bool()> SdkInitialized;

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, int level);

 protected:
  /// Registers the shared instance and keeps the forwarder across scene changes.
  void Awake() override;
  void OnDestroy() override;
};
