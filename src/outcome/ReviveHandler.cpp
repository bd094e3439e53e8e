/*
 * Runs the count-down that decides whether a crashed run goes on or fails. Enabling the object
 * resets the count, ring and button, then Update ticks until zero, where ClosePage ends the run.
 * StaticClass::reviveClicked links the two outcomes: ResumeClick sets it, Update stands still
 * while it is set, and ReviveSuccess, called through the connection made in Awake, clears it.
 */
#include "outcome/ReviveHandler.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "run/GamePlayManager.h"
#include "run/TrainComponents.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

void Report(const char* page) {
  if (PluginManager::Instance) PluginManager::Instance->SetReachedPage(page);
}

}  // namespace

void ReviveHandler::Awake() {
  Instance = this;
  reviveConnection_ = BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::Revive, [this] { ReviveSuccess(); });
}

void ReviveHandler::OnDestroy() {
  // A newer popup may already have taken Instance, so it is cleared only while it still points
  // here.
  if (Instance == this) Instance = nullptr;
}

void ReviveHandler::OnEnable() {
  if (mNoThanksBtn) mNoThanksBtn->SetActive(false);
  countTimer = 5;
  timer = 0.0f;
  imgCountTimerValue = 1.0f;
  SetFill(1.0f);
  Invoke("ShowNoThanks", 2.0f, [this] { ShowNoThanks(); });
  Report("preLF_page");
}

void ReviveHandler::Update() {
  if (StaticClass::reviveClicked) return;
  timer += engine::Time::deltaTime();
  // At most one second comes off the count per frame; what timer holds beyond 1 is dropped.
  if (timer >= 1.0f) {
    countTimer -= 1;
    timer = 0.0f;
    PlayTimerSound();
    if (countTimer <= 0) {
      ClosePage();
      return;
    }
  }
  if (imgCountTimerValue >= 0.0f) {
    // 0.2 a second empties the full ring in five seconds, in step with a countTimer that starts at
    // 5.
    imgCountTimerValue -= 0.2f * engine::Time::deltaTime();
    SetFill(imgCountTimerValue);
  }
}

void ReviveHandler::SetFill(float amount) {
  if (imageFill1) imageFill1->SetFillAmount(amount);
  if (imageFill2) imageFill2->SetFillAmount(amount);
}

void ReviveHandler::ResumeClick() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  // Set before the video is asked for, so that a ReviveSuccess arriving during that call is not
  // overwritten.
  if (hub->isInternetAvailable) StaticClass::reviveClicked = true;
  hub->ShowRewardedVideoAd(RewardType_Korvane::Revive);
  Report("preLF_page_watch_video_resume");
}

void ReviveHandler::ReviveSuccess() {
  StaticClass::reviveClicked = false;
  GamePlayManager* run = GamePlayManager::Instance;
  if (run) {
    run->Revived();
    if (run->gamePlayBgsound) run->gamePlayBgsound->Play();
  }
  StaticClass::usedRevive = true;
  gameObject().SetActive(false);
}

void ReviveHandler::ClosePage() {
  engine::Time::SetTimeScale(1.0f);
  StaticClass::usedRevive = false;
  if (GamePlayManager* run = GamePlayManager::Instance) run->StartDriving();
  if (TrainComponents* train = TrainComponents::_instance) train->ShowLevelFail();
  gameObject().SetActive(false);
  if (StoredFlag::IsTrue(StaticClass::VibrationStatus())) engine::Device::Vibrate();
  Report("preLF_page_no_thanks");
}

void ReviveHandler::ShowNoThanks() {
  if (mNoThanksBtn) mNoThanksBtn->SetActive(true);
}

void ReviveHandler::PlayTimerSound() {
  if (GamePlayManager* run = GamePlayManager::Instance; run && run->timerSound) run->timerSound->Play();
}
