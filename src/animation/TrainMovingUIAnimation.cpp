#include "animation/TrainMovingUIAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

using engine::Tween;

void TrainMovingUIAnimation::OnEnable() {
  transform().SetLocalPosition(mStartPos);
  Invoke("StartMovement", 0.25f, [this] { StartMovement(); });
}

void TrainMovingUIAnimation::OnDisable() {
  Tween::CancelAll(gameObject());
  // A delayed start keeps running while hidden; left alone it would add a second drive to the
  // one the next showing starts.
  CancelInvoke("StartMovement");
}

void TrainMovingUIAnimation::StartMovement() { Drive(mDelayTime); }

void TrainMovingUIAnimation::Reset() {
  transform().SetLocalPosition(mStartPos);
  Drive(0.0f);
}

void TrainMovingUIAnimation::Drive(float delay) {
  // The tween belongs to this object, so its completion cannot outlive this component.
  Tween::MoveTo(gameObject(), {.to = {mEndPos.x, 0.0f, 0.0f},
                               .axes = engine::Axes::x,
                               .time = mTweenTime,
                               .delay = delay,
                               .ease = engine::EaseType::linear,
                               .isLocal = true,
                               .onComplete = [this] { Reset(); }});
}
