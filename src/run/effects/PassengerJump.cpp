#include "run/effects/PassengerJump.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void PassengerJump::OnEnable() {
  Invoke("Jump", delay, [this] {
    engine::Tween::MoveTo(gameObject(), {.to = {0.0f, jumpValue, 0.0f},
                                         .axes = engine::Axes::y,
                                         .time = 0.4f,
                                         .ease = engine::EaseType::easeOutBack,
                                         .loop = engine::LoopType::pingPong});
  });
}

void PassengerJump::OnDisable() {
  // Delayed calls outlive hiding; a pending hop must not start on a hidden passenger.
  CancelInvoke("Jump");
  engine::Tween::CancelAll(gameObject());
}
