#include "animation/TweenRotation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void TweenRotation::Start() {
  engine::Tween::RotateTo(gameObject(), {.to = {0.0f, -720.0f, 0.0f},
                                         .axes = engine::Axes::y,
                                         .time = 10.0f,
                                         .ease = engine::EaseType::linear,
                                         .loop = engine::LoopType::loop});
}
