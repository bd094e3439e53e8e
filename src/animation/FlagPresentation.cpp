#include "animation/FlagPresentation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

using engine::Tween;

void FlagPresentation::OnEnable() {
  if (!flag) return;
  if (!placed_) placed_ = flag->transform().localPosition();
  Tween::CancelAll(flag);
  flag->transform().SetLocalPosition(*placed_);
  Tween::MoveFrom(flag, {.from = {0.0f, 0.0f, 0.0f},
                         .axes = engine::Axes::y,
                         .time = 0.75f,
                         .ease = engine::EaseType::linear,
                         .isLocal = true});
}
