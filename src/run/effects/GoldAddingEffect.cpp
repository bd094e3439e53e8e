#include "run/effects/GoldAddingEffect.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/tween/Tween.h"
#include "run/GamePlayManager.h"

void GoldAddingEffect::Awake() {
  for (engine::GameObject* image : allImages) {
    homes_.push_back(image ? image->transform().localPosition() : engine::Vector3{});
  }
}

void GoldAddingEffect::OnEnable() {
  CancelInvoke();
  pos = {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2), 0.0f};
  for (std::size_t i = 0; i < allImages.size(); ++i) {
    engine::GameObject* image = allImages[i];
    if (!image) continue;
    engine::Tween::CancelAll(image);
    // Where it stands is its place in the layout, not where a cut-short flight left it.
    if (i < homes_.size()) image->transform().SetLocalPosition(homes_[i]);
    image->SetActive(true);
    image->transform().SetLocalScale(engine::Vector3::one());
    engine::Tween::MoveFrom(image, {.from = pos,
                                    .time = animTime,
                                    .delay = static_cast<float>(i) * delayTime,
                                    .ease = engine::EaseType::linear,
                                    .onComplete = [] {
                                      if (GamePlayManager::Instance && GamePlayManager::Instance->coinSound) {
                                        GamePlayManager::Instance->coinSound->Play();
                                      }
                                    }});
  }
  Invoke("HideEffect", delayTime * static_cast<float>(allImages.size()),
         [this] { gameObject().SetActive(false); });
}
