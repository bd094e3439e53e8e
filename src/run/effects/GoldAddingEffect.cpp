/*
 * Flies images from the screen centre to their layout places, one after another. Awake records the
 * places once; each showing stops old tweens, puts the images back and starts new tweens that take
 * those places as their end. homes_ and allImages are matched by index, so reordering the images
 * after Awake would send them to the wrong places.
 */
#include "run/effects/GoldAddingEffect.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "run/GamePlayManager.h"

namespace {

// A user-interface image keeps its place relative to its anchors, whatever the screen size.
engine::Vector3 HomeOf(const engine::GameObject& image) {
  if (const auto* rect = image.GetComponent<engine::RectTransform>()) {
    const engine::Vector2 anchored = rect->anchoredPosition();
    return {anchored.x, anchored.y, 0.0f};
  }
  return image.transform().localPosition();
}

// Must choose the same measure as HomeOf: an anchored position written as a local position would
// misplace the image.
void PutHome(engine::GameObject& image, engine::Vector3 home) {
  if (auto* rect = image.GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({home.x, home.y});
  } else {
    image.transform().SetLocalPosition(home);
  }
}

}  // namespace

void GoldAddingEffect::Awake() {
  // A null image still gets an entry, so later indices stay in step.
  for (engine::GameObject* image : allImages) homes_.push_back(image ? HomeOf(*image) : engine::Vector3{});
}

void GoldAddingEffect::OnEnable() {
  CancelInvoke();
  pos = {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2), 0.0f};
  for (std::size_t i = 0; i < allImages.size(); ++i) {
    engine::GameObject* image = allImages[i];
    if (!image) continue;
    // The old tween has to stop first, or it could move the image away from home again.
    engine::Tween::CancelAll(image);
    // Where it stands is its place in the layout, not where a cut-short flight left it.
    if (i < homes_.size()) PutHome(*image, homes_[i]);
    image->SetActive(true);
    image->transform().SetLocalScale(engine::Vector3::one());
    engine::Tween::MoveFrom(image, {.from = pos,
                                    .time = animTime,
                                    .delay = static_cast<float>(i) * delayTime,
                                    .ease = engine::EaseType::linear,
                                    .decoration = true,
                                    .onComplete = [] {
                                      // Looked up at landing, because the run manager may have
                                      // gone since the start.
                                      GamePlayManager* run = GamePlayManager::Instance;
                                      if (run && run->coinSound) run->coinSound->Play();
                                    }});
  }
  // With ten images and the default 0.1 s, the last starts at 0.9 s and the object hides at 1.0 s.
  Invoke("HideEffect", delayTime * static_cast<float>(allImages.size()),
         [this] { gameObject().SetActive(false); });
}
