#include "animation/PageTweening.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

using engine::Tween;
using engine::Vector3;

void PageTweening::OnEnable() {
  // A close still under way when the page was hidden would otherwise resume and shut the page
  // again as soon as it reopens.
  CancelRunning();
  for (engine::GameObject* element : allUI) {
    if (element) element->transform().SetLocalScale(Vector3::one());
  }
  if (tweenType != TweenType::Default) return;
  for (std::size_t i = 0; i < allUI.size(); ++i) {
    if (!allUI[i]) continue;
    running_.push_back(Tween::ScaleFrom(allUI[i], {.from = Vector3::zero(),
                                                   .time = tweenTime,
                                                   .delay = tweendelay * static_cast<float>(i),
                                                   .ease = easeTypeIn,
                                                   .isLocal = isLocal,
                                                   .decoration = true}));
  }
}

void PageTweening::ClosePage() {
  CancelRunning();
  // The tweens run on the elements, so they reach this page by id in case it goes first.
  engine::Engine* owner = &gameObject().engine();
  const engine::ComponentId self = id();
  for (engine::GameObject* element : allUI) {
    if (!element) continue;
    running_.push_back(Tween::ScaleTo(element, {.to = Vector3::zero(),
                                                .time = tweenTime,
                                                .delay = tweendelay,
                                                .ease = easeTypeOut,
                                                .isLocal = isLocal,
                                                .decoration = true,
                                                .onComplete = [owner, self] {
                                                  if (auto* page = dynamic_cast<PageTweening*>(owner->FindComponent(self))) {
                                                    page->CloseUI();
                                                  }
                                                }}));
  }
}

void PageTweening::CloseUI() {
  CancelRunning();
  gameObject().SetActive(false);
  for (engine::GameObject* element : allUI) {
    if (element) element->transform().SetLocalScale(Vector3::one());
  }
}

void PageTweening::CancelRunning() {
  for (engine::TweenHandle handle : running_) Tween::Cancel(handle);
  running_.clear();
}
