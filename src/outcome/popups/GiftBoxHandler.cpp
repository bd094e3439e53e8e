/*
 * Runs a gift box that begs for attention until a rewarded video has been watched, then opens,
 * pays gold and closes itself. OnEnable sets which parts are visible and starts the loop, in which
 * DoAnim and ResetAnim schedule each other. OpenClick stops the loop and asks for the video; the
 * reward comes back through the callback registered in Awake, which calls OpenSuccess. From there
 * timers lead to GiveReward and NoThanksClick. Timers are cancelled by name, so the strings given
 * to Invoke and CancelInvoke must match.
 */
#include "outcome/popups/GiftBoxHandler.h"

#include <string>

#include "outcome/popups/PopupServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "run/GamePlayManager.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "state/StaticClass.h"

namespace {

void PlayCoinBlastSound() {
  if (GamePlayManager::Instance && GamePlayManager::Instance->coinBlastSound) {
    GamePlayManager::Instance->coinBlastSound->Play();
  }
}

}  // namespace

void GiftBoxHandler::Awake() {
  Instance = this;
  // The callback captures nothing and looks up Instance when the reward arrives, so a reward that
  // comes after the popup is destroyed finds null and is skipped.
  rewardConnection_ = BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::GiftBox, [] {
    if (Instance) Instance->OpenSuccess();
  });
}

void GiftBoxHandler::OnDestroy() {
  // Cleared only while it still points here, so the end of an old popup cannot unset a newer one
  // that has already registered itself.
  if (Instance == this) Instance = nullptr;
}

void GiftBoxHandler::OnEnable() {
  Show(mOpenBtn, true);
  Show(mTitle, true);
  Show(mNoThanksBtn, false);
  Invoke("ShowNoThanks", 3.0f, [this] { ShowNoThanks(); });

  Show(GiftBoxTop, true);
  Show(GiftBoxDown, true);
  Show(mCoinImage, false);
  // Must come before DoAnim: it drops timers and tweens left from an earlier showing, so the loop
  // starts once and from the rest pose.
  StopAttention();
  Show(Portal, false);
  Show(Coins1, false);
  Show(Coins2, false);
  Show(Coins3, false);
  DoAnim();
}

void GiftBoxHandler::OnDisable() {
  CancelInvoke("DoAnim");
  CancelInvoke("ResetAnim");
}

// Only one of the two timers is due at a time, depending on the phase of the loop; cancelling both
// names breaks the chain in either phase.
void GiftBoxHandler::StopAttention() {
  CancelInvoke("DoAnim");
  CancelInvoke("ResetAnim");
  // Tweens of the loop only pause while hidden; cancel them so they cannot move the box later.
  if (GiftBoxDown) {
    engine::Tween::CancelAll(GiftBoxDown);
    GiftBoxDown->transform().SetLocalScale(engine::Vector3::one());
  }
  if (GiftBoxTop) {
    engine::Tween::CancelAll(GiftBoxTop);
    GiftBoxTop->transform().SetLocalPosition(giftBoxTopPos);
    GiftBoxTop->transform().SetLocalRotation(engine::Quaternion::identity());
  }
}

// One cycle takes 3 s. Stretch and lift run from 0 to 0.5 s, the shake from 0.5 to 2 s, and
// ResetAnim follows at 2 s, just as the shake ends. The tweens are limited to the y axis, so the
// zeros for x and z are not targets.
void GiftBoxHandler::DoAnim() {
  if (GiftBoxDown) {
    engine::Tween::ScaleTo(GiftBoxDown, {.to = {0.0f, 1.2f, 0.0f},
                                         .axes = engine::Axes::y,
                                         .time = 0.5f,
                                         .ease = engine::EaseType::easeInBack});
  }
  if (GiftBoxTop) {
    engine::Tween::MoveTo(GiftBoxTop, {.to = {0.0f, giftBoxTopPos.y + 63.0f, 0.0f},
                                       .axes = engine::Axes::y,
                                       .time = 0.5f,
                                       .ease = engine::EaseType::easeInBack,
                                       .isLocal = true});
    engine::Tween::ShakeRotation(GiftBoxTop, {.amount = {0.0f, 0.0f, 5.0f},
                                              .time = 1.5f,
                                              .delay = 0.5f,
                                              .ease = engine::EaseType::linear,
                                              .isLocal = true});
  }
  Invoke("ResetAnim", 2.0f, [this] { ResetAnim(); });
}

void GiftBoxHandler::ResetAnim() {
  if (GiftBoxDown) {
    engine::Tween::ScaleTo(GiftBoxDown, {.to = {0.0f, 1.0f, 0.0f},
                                         .axes = engine::Axes::y,
                                         .time = 0.5f,
                                         .ease = engine::EaseType::easeInBack});
  }
  if (GiftBoxTop) {
    engine::Tween::MoveTo(GiftBoxTop, {.to = {0.0f, giftBoxTopPos.y, 0.0f},
                                       .axes = engine::Axes::y,
                                       .time = 0.5f,
                                       .ease = engine::EaseType::easeInBack,
                                       .isLocal = true});
  }
  // The way back takes 0.5 s, which leaves 0.5 s of rest before the next stretch.
  Invoke("DoAnim", 1.0f, [this] { DoAnim(); });
}

void GiftBoxHandler::ShowNoThanks() { Show(mNoThanksBtn, true); }

void GiftBoxHandler::OpenClick() {
  // Restarts the wait from this click. The loop is not started again, so the box stays still while
  // the video is awaited.
  CancelInvoke("ShowNoThanks");
  StopAttention();
  // A video that never comes must not leave the player without a way out: the close button
  // follows 3 s after each try, unless the box opens first.
  if (!mNoThanksBtn || !mNoThanksBtn->activeSelf()) Invoke("ShowNoThanks", 3.0f, [this] { ShowNoThanks(); });
  popup_services::ShowRewardedVideo(RewardType_Korvane::GiftBox);
  popup_services::ReportPage("giftbox_page_watchvideo");
}

void GiftBoxHandler::OpenSuccess() {
  // Without this a pending timer could bring the button back after it is hidden below.
  CancelInvoke("ShowNoThanks");
  StopAttention();
  if (GiftBoxTop) {
    // Both targets are measured from the lid's rest height: with giftBoxTopPos.y at 50 the lid
    // flies to 250 and the box drops to -450.
    engine::Tween::MoveTo(GiftBoxTop, {.to = {0.0f, giftBoxTopPos.y + 200.0f, 0.0f},
                                       .axes = engine::Axes::y,
                                       .time = 1.0f,
                                       .ease = engine::EaseType::easeInBack,
                                       .isLocal = true});
  }
  if (GiftBoxDown) {
    engine::Tween::MoveTo(GiftBoxDown, {.to = {0.0f, giftBoxTopPos.y - 500.0f, 0.0f},
                                        .axes = engine::Axes::y,
                                        .time = 1.0f,
                                        .ease = engine::EaseType::easeInBack,
                                        .isLocal = true});
  }
  Show(mOpenBtn, false);
  Show(mNoThanksBtn, false);
  Show(mTitle, false);
  Show(Portal, true);
  if (GamePlayManager::Instance) GamePlayManager::Instance->PlayGiftBoxOpenSound();
  // The 1 s equals the length of both moves, so the parts are hidden when they have arrived. The
  // coin bursts then come at 1.5, 2 and 2.5 s, ahead of the close at 4 s.
  Invoke("GiveReward", 1.0f, [this] { GiveReward(); });
  Invoke("NoThanksClick", 4.0f, [this] { NoThanksClick(); });
}

void GiftBoxHandler::GiveReward() {
  if (GamePlayManager::Instance && GamePlayManager::Instance->levelUpSound) {
    GamePlayManager::Instance->levelUpSound->Play();
  }
  Show(GiftBoxTop, false);
  Show(GiftBoxDown, false);
  Show(mCoinImage, true);
  if (mCoinImage) {
    engine::Tween::ScaleFrom(mCoinImage, {.from = engine::Vector3::zero(),
                                          .time = 0.25f,
                                          .ease = engine::EaseType::easeOutBack});
  }
  // Guards the draw below, which needs at least one entry. The popup still closes through the
  // timer set in OpenSuccess.
  if (Reward.empty()) {
    engine::Debug::LogError("GiftBoxHandler: no gift amounts to draw from");
    return;
  }
  // With four amounts the call is Range(0, 4), so the draw relies on the upper bound being
  // exclusive.
  const int amount = Reward[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Reward.size())))];
  if (mTextReward) mTextReward->SetText("+ " + std::to_string(amount));
  StaticClass::AddGold(amount, true);
  // The gold is already paid here, so a popup that is no longer active loses only the bursts.
  if (gameObject().activeInHierarchy()) StartCoroutine(BlastCoins());
}

engine::Routine GiftBoxHandler::BlastCoins() {
  for (engine::GameObject* burst : {Coins1, Coins2, Coins3}) {
    co_await engine::WaitForSeconds{0.5f};
    Show(burst, true);
    PlayCoinBlastSound();
  }
}

void GiftBoxHandler::NoThanksClick() {
  // OpenSuccess schedules this as its closing step too, so the page event below also follows a
  // paid opening.
  gameObject().SetActive(false);
  popup_services::ReportPage("giftbox_page_nothanks");
}
