#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "services/analytics/AdjustTokens.h"

/// Adjust's share of the analytics fan-out: only events named in the token table are tracked,
/// by their token, the level as the callback parameter "level".
class AdjustHandler_Korvane : public engine::Component {
 public:
  /// The forwarder made last and not yet destroyed; null when there is none.
  inline static AdjustHandler_Korvane* Instance = nullptr;

  /// The account's app token (scene-supplied).
  std::string AppToken;
  /// "production" or "sandbox".
  std::string Environment = "production";
  /// Where the event-token table is read from at start, relative to the assets folder.
  std::string TokenTableFile = AdjustTokens::kPackagedFile;
  /// Empty until the service starts; an unreadable table (logged) leaves it empty.
  AdjustTokens EventTokens;

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, int level);

 protected:
  /// Registers the shared instance and keeps the forwarder across scene changes.
  void Awake() override;
  /// Starts the service and fills the event-token table before the first frame.
  void Start() override;
  void OnDestroy() override;
};
