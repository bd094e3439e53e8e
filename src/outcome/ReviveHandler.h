#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

/// The revive popup after the first crash of a run: five seconds to ask for a rewarded video
/// that lets the run go on; the count stands still while the video plays. One per run scene,
/// reachable through Instance.
class ReviveHandler : public engine::Component {
 public:
  /// The revive popup of the current run scene; set when it is made.
  static inline ReviveHandler* Instance = nullptr;

  /// The two radial fill images of the count-down ring.
  engine::Image* imageFill1 = nullptr;
  engine::Image* imageFill2 = nullptr;
  engine::GameObject* mNoThanksBtn = nullptr;

  /// Whole seconds left; 5 when the popup opens.
  std::int32_t countTimer = 5;
  /// Seconds since the last tick.
  float timer = 0.0f;
  /// Fill amount of both ring images; 1 when the popup opens.
  float imgCountTimerValue = 1.0f;

  /// The watch-video button; needs the service hub.
  void ResumeClick();
  /// No thanks, and the end of the count-down: the run fails.
  void ClosePage();
  /// A revive video was watched to its end: the run goes on.
  void ReviveSuccess();
  void ShowNoThanks();
  void PlayTimerSound();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetFill(float amount);

  engine::ScopedConnection reviveConnection_;
};
