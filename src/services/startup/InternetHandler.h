#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

/// Finds out once, at start-up, whether the internet is reachable, by asking for a page that
/// is always there. Reachable through Instance while it exists.
class InternetHandler : public engine::Component {
 public:
  static inline InternetHandler* Instance = nullptr;

  /// The page asked for (configuration); empty counts as unreachable.
  std::string checkURL;
  /// Seconds the answer may take before the check gives up.
  float timeOut = 10.0f;
  /// Seconds waited so far; not reset between checks.
  float timer = 0.0f;
  /// Set when the check gave up waiting.
  bool failed = false;

  /// Reports to onChecked, once, whether the page answered (with any status) before timeOut.
  /// A check that gives up drops its request. Started with StartCoroutine.
  engine::Routine CheckInternetConnection(std::function<void(bool)> onChecked);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
