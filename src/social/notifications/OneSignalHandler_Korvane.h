#pragma once

#include <string>

#include "platform/core/Component.h"

/// The push-notification service's handler. The game sends no push messages, so it holds its
/// configuration and does nothing.
class OneSignalHandler_Korvane : public engine::Component {
 public:
  /// The service's app identifier (scene-supplied).
  std::string OneSignalID;
  static inline bool requiresUserPrivacyConsent = false;
};
