#include "animation/PunchTweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

using engine::Tween;

void PunchTweenAnimation::OnEnable() {
  const engine::Vector3 scale = transform().localScale();
  pulse_ = Tween::ScaleTo(gameObject(), {.to = {scale.x + value, scale.y + value, scale.z + value},
                                         .time = time,
                                         .ease = engine::EaseType::linear,
                                         .loop = engine::LoopType::pingPong});
}

void PunchTweenAnimation::OnDisable() { Tween::Cancel(pulse_); }
