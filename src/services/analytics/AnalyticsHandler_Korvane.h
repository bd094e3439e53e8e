#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "services/analytics/Page.h"

/// The analytics dispatcher: every page view and button press the game counts is reported here
/// once and forwarded, in this order, to the Firebase, social-network app-event, engine
/// statistics, GameAnalytics, Flurry and Adjust forwarders. A forwarder that is absent is
/// skipped; no report fails to its caller.
class AnalyticsHandler_Korvane : public engine::Component {
 public:
  /// The dispatcher made last and not yet destroyed; null when there is none.
  inline static AnalyticsHandler_Korvane* Instance = nullptr;

  /// Kept for the pages that set it; not read by the dispatcher.
  Page ReachedPage = Page::None;

  void SetReachedPage(Page page);
  void SetReachedPage(std::string_view name);
  void SetReachedPage(Page page, int level);
  void SetReachedPage(std::string_view name, int level);

 protected:
  /// Registers the shared instance and keeps the dispatcher across scene changes.
  void Awake() override;
  void OnDestroy() override;
};
