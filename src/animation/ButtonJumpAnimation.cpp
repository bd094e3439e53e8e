#include "animation/ButtonJumpAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

using engine::Tween;

void ButtonJumpAnimation::OnEnable() {
  const engine::Vector3 at = transform().localPosition();
  bob_ = Tween::MoveTo(gameObject(), {.to = {at.x, at.y + 30.0f, at.z},
                                      .axes = engine::Axes::y,
                                      .time = 0.5f,
                                      .ease = engine::EaseType::linear,
                                      .loop = engine::LoopType::pingPong,
                                      .isLocal = true});
}

void ButtonJumpAnimation::OnDisable() { Tween::Cancel(bob_); }
