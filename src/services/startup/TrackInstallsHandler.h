#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

/// Tells the maker's download-count service once per install that the game was installed.
/// The report is repeated on every start until it succeeds once. Reachable through Instance.
class TrackInstallsHandler : public engine::Component {
 public:
  static inline TrackInstallsHandler* Instance = nullptr;
  /// Stored once the report succeeded.
  static constexpr const char* kReportedKey = "CountIncreasedOnInstall";
  static constexpr const char* kReportedValue = "Increased";

  /// Base address of the download-count service (configuration).
  std::string TrackServer;
  /// Set once this start's report is over, whatever came of it.
  bool isInitialized = false;

  /// The report; started with StartCoroutine (by the hub once the services start).
  engine::Routine Initialize();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
