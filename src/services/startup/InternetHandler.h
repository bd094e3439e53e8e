#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class WebRequest;
}

/// Finds out once, at start-up, whether the internet is reachable, by asking for a page that
/// is always there. Reachable through Instance while it exists. Its time-out also bounds every
/// other request of start-up, so that no server can hold the way into the game.
class InternetHandler : public engine::Component {
 public:
  static inline InternetHandler* Instance = nullptr;
  static constexpr float kDefaultTimeOut = 10.0f;

  /// The page asked for (configuration); empty counts as unreachable.
  std::string checkURL;
  /// Seconds the answer may take before the check gives up.
  float timeOut = kDefaultTimeOut;
  /// Seconds waited so far; not reset between checks.
  float timer = 0.0f;
  /// Set when the check gave up waiting.
  bool failed = false;

  /// Reports to onChecked, once, whether the page answered (with any status) before timeOut.
  /// A check that gives up drops its request. Started with StartCoroutine.
  engine::Routine CheckInternetConnection(std::function<void(bool)> onChecked);

  /// Seconds a request of start-up may take: the time-out of the checker in use (10 s
  /// without one).
  static float RequestTimeOut();
  /// Start-up's way of waiting for the network, the same in every build of the web facility:
  /// every frame until request is done, it gives up once timer is past timeOut and otherwise
  /// grows timer by the frame's unscaled time. A request given up on is disposed, so its
  /// caller reads it as failed at the network level and takes the same fallback as for an
  /// unreachable server. timer must outlive the wait; several requests may share one.
  static engine::Routine AwaitWithin(std::shared_ptr<engine::WebRequest> request, float timeOut, float& timer);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
