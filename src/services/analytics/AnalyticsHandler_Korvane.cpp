/*
 * Sends each reached page or named event to every analytics service that is present. All
 * SetReachedPage forms end in ForwardToAll, which calls the services one after another through
 * their shared instances. The component itself keeps no event data and does not queue, so a
 * service that is absent at that moment misses the event.
 */
#include "services/analytics/AnalyticsHandler_Korvane.h"

#include "platform/core/Engine.h"
#include "services/analytics/AdjustHandler_Korvane.h"
#include "services/analytics/EngineStatsHandler_Korvane.h"
#include "services/analytics/FirebaseHandler_Korvane.h"
#include "services/analytics/FlurryHandler_Korvane.h"
#include "services/analytics/GameAnalyticsHandler_Korvane.h"
#include "services/analytics/SocialEventsHandler_Korvane.h"

namespace {

// The pack holds either nothing or one int, which selects LogEvent(name) or LogEvent(name, level)
// in each service. A new service needs both overloads and a line here.
template <typename... Level>
void ForwardToAll(std::string_view name, Level... level) {
  // Each instance is checked on its own, so a missing service does not hold back the ones after
  // it.
  if (auto* firebase = FirebaseHandler_Korvane::Instance) firebase->LogEvent(name, level...);
  if (auto* social = SocialEventsHandler_Korvane::Instance) social->LogEvent(name, level...);
  if (auto* engineStats = EngineStatsHandler_Korvane::Instance) engineStats->LogEvent(name, level...);
  if (auto* gameAnalytics = GameAnalyticsHandler_Korvane::Instance) gameAnalytics->LogEvent(name, level...);
  if (auto* flurry = FlurryHandler_Korvane::Instance) flurry->LogEvent(name, level...);
  if (auto* adjust = AdjustHandler_Korvane::Instance) adjust->LogEvent(name, level...);
}

}  // namespace

void AnalyticsHandler_Korvane::Awake() {
  Instance = this;
  // Kept across scene changes so that later scenes report through the same object.
  engine::DontDestroyOnLoad(&gameObject());
}

void AnalyticsHandler_Korvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Turns the page into its name first, so services see the same kind of event as from the string
// form.
void AnalyticsHandler_Korvane::SetReachedPage(Page page) { ForwardToAll(PageName(page)); }

void AnalyticsHandler_Korvane::SetReachedPage(std::string_view name) { ForwardToAll(name); }

void AnalyticsHandler_Korvane::SetReachedPage(Page page, int level) { ForwardToAll(PageName(page), level); }

void AnalyticsHandler_Korvane::SetReachedPage(std::string_view name, int level) { ForwardToAll(name, level); }
