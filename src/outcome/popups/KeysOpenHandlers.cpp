/*
 * Lets the player spend keys on nine lockers, each holding a gold amount drawn when the popup
 * opens. OnEnable draws the amounts, writes the texts and starts the icon animation. LockerClick
 * takes a key, pays at once and leaves the reveal to timers that carry the locker's index;
 * rules::AfterLockerClick then decides between closing, offering a video and waiting. A watched
 * video returns through the callback registered in Awake. The key count lives in StaticClass, the
 * amounts and the opened count in this object.
 */
#include "outcome/popups/KeysOpenHandlers.h"

#include <string>

#include "outcome/popups/PopupServices.h"
#include "outcome/rules/Lockers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GamePlayManager.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "state/StaticClass.h"

namespace {

// Takes a pointer to member, so the caller names the sound and it is read only after Instance has
// been checked; a missing sound is skipped.
void PlayRunSound(engine::AudioSource* GamePlayManager::*sound) {
  if (GamePlayManager::Instance && GamePlayManager::Instance->*sound) (GamePlayManager::Instance->*sound)->Play();
}

}  // namespace

void KeysOpenHandlers::Awake() {
  Instance = this;
  rewardConnection_ = BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::GetMoreKeys, [] {
    if (Instance) Instance->GetMoreKeysSuccess();
  });
}

void KeysOpenHandlers::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void KeysOpenHandlers::OnEnable() {
  Show(mGetMoreKeysBtn, false);
  Show(mNoThanksBtn, false);
  // Must run before the texts below are written, since they print the amounts drawn here.
  SetRewardForLockers();
  for (engine::GameObject* icon : mAllLockersIcons) {
    if (!icon) continue;
    // The breathing of an earlier showing only paused while hidden; it must not stack.
    engine::Tween::CancelAll(icon);
    if (auto* image = icon->GetComponent<engine::Image>(); image && !mLockerSprite.empty()) {
      image->SetSprite(mLockerSprite);
    }
    // ShowLockerEffect leaves the icon of an opened locker at scale zero; this brings it back and
    // gives the breathing its starting size.
    icon->transform().SetLocalScale(engine::Vector3::one());
  }
  for (int i = 0; i < kLockers; ++i) {
    engine::Text* text = mTextAllLockersRewards[static_cast<std::size_t>(i)];
    if (!text) continue;
    engine::Tween::CancelAll(text->gameObject());
    // The amount is written now but stays invisible at scale zero until LockerClick grows the
    // text.
    text->transform().SetLocalScale(engine::Vector3::zero());
    text->SetText("+ " + std::to_string(mCurrentRewards[static_cast<std::size_t>(i)]));
  }
  if (mTextBestReward) mTextBestReward->SetText("+ " + std::to_string(mHighestReward));
  // Has to follow the icon loop above, which cancels every tween on the icons.
  ShowLockerAnim();
  for (engine::GameObject* effect : mAllLockersEffects) Show(effect, false);
  for (engine::GameObject* burst : mAllCoinBlastEffects) Show(burst, false);
}

void KeysOpenHandlers::SetRewardForLockers() {
  if (mLockersRewrads.empty()) {
    engine::Debug::LogError("KeysOpenHandlers: no locker amounts to draw from");
    // Zeroes replace the amounts of an earlier showing, so no locker pays from an old draw.
    mCurrentRewards.fill(0);
    mHighestReward = 0;
    return;
  }
  // Each draw is independent, so several lockers can hold the same amount and the top entry of the
  // list need not appear at all.
  for (int i = 0; i < kLockers; ++i) {
    const int drawn = mLockersRewrads[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(mLockersRewrads.size())))];
    mCurrentRewards[static_cast<std::size_t>(i)] = drawn;
  }
  mHighestReward = rules::HighestReward(mCurrentRewards);
}

void KeysOpenHandlers::ShowLockerAnim() {
  for (engine::GameObject* icon : mAllLockersIcons) {
    if (!icon) continue;
    engine::Tween::ScaleTo(icon, {.to = engine::Vector3::one() * 1.1f,
                                  .time = 0.35f,
                                  .delay = engine::Random::Range(0.25f, 0.5f),
                                  .ease = engine::EaseType::linear,
                                  .loop = engine::LoopType::pingPong});
  }
}

void KeysOpenHandlers::LockerClick(int index) {
  if (index < 0 || index >= kLockers) {
    engine::Debug::LogError("KeysOpenHandlers: no locker " + std::to_string(index));
    return;
  }
  mCurrentLocker = index;
  const auto slot = static_cast<std::size_t>(index);
  // Without a key nothing opens and nothing is paid, yet the follow-up below still runs.
  if (StaticClass::KeysCollected() > 0) {
    // Both counts change before the follow-up reads them: opening the first locker with the last
    // key asks for AfterLockerClick(1, 9, 0).
    mOpenedLockers += 1;
    StaticClass::SetKeysCollected(StaticClass::KeysCollected() - 1);

    if (engine::GameObject* icon = mAllLockersIcons[slot]) {
      if (engine::Transform* holder = icon->transform().parent()) {
        // Keeps an opened locker from taking another key.
        if (auto* button = holder->gameObject().GetComponent<engine::Button>()) button->SetInteractable(false);
      }
      // The endless breathing would otherwise go on scaling the icon and undo the enlargement.
      engine::Tween::CancelAll(icon);
      icon->transform().SetLocalScale(engine::Vector3::one() * 1.5f);
      engine::Tween::ShakeRotation(icon, {.amount = {0.0f, 0.0f, 10.0f},
                                          .time = 0.5f,
                                          .ease = engine::EaseType::linear,
                                          .isLocal = true});
    }
    // Each opening finishes its own locker, even when another is clicked within its 0.9 s.
    Invoke("ShowLockerEffect", 0.5f, [this, index] { ShowLockerEffect(index); });
    // The reveal overlaps: the icon shakes until 0.5 s and gives way to the effect, the amount
    // grows from 0.75 to 1.25 s, and the coins burst at 0.9 s.
    if (engine::Text* text = mTextAllLockersRewards[slot]) {
      engine::Tween::ScaleTo(text->gameObject(), {.to = engine::Vector3::one(),
                                                  .time = 0.5f,
                                                  .delay = 0.75f,
                                                  .ease = engine::EaseType::easeOutBack});
    }
    Invoke("ShowCoinBlastEffect", 0.9f, [this, index] { ShowCoinBlastEffect(index); });
    // Paid at the click and not at the end of the reveal, so closing the popup early costs no
    // gold.
    StaticClass::AddGold(mCurrentRewards[slot], false);
    PlayRunSound(&GamePlayManager::levelUpSound);
  }

  switch (rules::AfterLockerClick(mOpenedLockers, kLockers, StaticClass::KeysCollected())) {
    case rules::LockerFollowUp::kClosePopup:
      // The 2 s leave room for the last locker's reveal, which ends at 1.25 s.
      Invoke("NoThanksClick", 2.0f, [this] { NoThanksClick(); });
      break;
    case rules::LockerFollowUp::kOfferMoreKeys:
      Show(mGetMoreKeysBtn, true);
      Invoke("ShowNoThanksButton", 2.0f, [this] { ShowNoThanksButton(); });
      break;
    case rules::LockerFollowUp::kNone:
      break;
  }
}

// The index is used unchecked; LockerClick has already limited it to 0 to 8, and any other caller
// must do the same.
void KeysOpenHandlers::ShowLockerEffect(int index) {
  const auto slot = static_cast<std::size_t>(index);
  if (engine::GameObject* icon = mAllLockersIcons[slot]) icon->transform().SetLocalScale(engine::Vector3::zero());
  Show(mAllLockersEffects[slot], true);
}

void KeysOpenHandlers::ShowCoinBlastEffect(int index) {
  Show(mAllCoinBlastEffects[static_cast<std::size_t>(index)], true);
  PlayRunSound(&GamePlayManager::coinBlastSound);
}

void KeysOpenHandlers::ShowNoThanksButton() { Show(mNoThanksBtn, true); }

void KeysOpenHandlers::GetMoreKeysClick() {
  popup_services::ShowRewardedVideo(RewardType_Korvane::GetMoreKeys);
  popup_services::ReportPage("keysopen_page_watchvideo");
}

void KeysOpenHandlers::GetMoreKeysSuccess() {
  // Sets the count to 3 and does not add to it.
  StaticClass::SetKeysCollected(3);
  Show(mGetMoreKeysBtn, false);
  Show(mNoThanksBtn, false);
  // A video that ends within 2 s of the offer would otherwise be followed by the button appearing
  // again.
  CancelInvoke("ShowNoThanksButton");
}

void KeysOpenHandlers::NoThanksClick() {
  gameObject().SetActive(false);
  popup_services::ReportPage("keysopen_page_nothanks");
}
