/*
 * Fills a bar to the player's progress towards a free train, then offers one of two buttons.
 * OnEnable computes fillAmount once, and the animation, the percentage and the choice of button
 * all use that value. Either button runs UnlockRewardTrain, which records the unlock in Settings,
 * before the popup hides.
 */
#include "outcome/popups/RewardTrainPopUpHandler.h"

#include <cstdio>
#include <string>

#include "outcome/popups/PopupServices.h"
#include "outcome/rules/Gifts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GamePlayManager.h"
#include "state/StaticClass.h"

namespace {

std::string RewardTrainLockKey() {
  // The train number is appended to LockStatus, so train 2 gets the key ending in 2.
  return std::string(StaticClass::LockStatus) + std::to_string(RewardTrainPopUpHandler::kRewardTrain);
}

/// fill × 100 in general number format followed by "%": seven significant digits, as a
/// single-precision number prints, so 0.6 × 100 reads "60%".
std::string PercentText(float fill) {
  char buffer[32];
  // The format drops trailing zeros: 0.25 gives 25% and 0.125 gives 12.5%.
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(fill * 100.0f));
  return std::string(buffer) + "%";
}

}  // namespace

void RewardTrainPopUpHandler::OnEnable() {
  Show(BtnOK, false);
  Show(BtnUse, false);
  if (rewardTrainFillPercent) rewardTrainFillPercent->gameObject().SetActive(false);
  if (rewardTrainFillBar) rewardTrainFillBar->SetFillAmount(0.0f);

  fillAmount = rules::RewardTrainFill(StaticClass::currentLevelCompleted, StaticClass::freeTrainUnlockLevel);
  engine::Tween::Value(gameObject(), {.from = 0.0f,
                                      .to = fillAmount,
                                      .time = 0.5f,
                                      .ease = engine::EaseType::linear,
                                      .onUpdate = [this](float fill) { CurrentValueUpdate(fill); }});
  // Matches the 0.5 s of the bar animation, so the percentage appears when the bar stops.
  Invoke("ShowValue", 0.5f, [this] { ShowValue(); });
  popup_services::ReportPage("trainreward_page_ok");
}

void RewardTrainPopUpHandler::CurrentValueUpdate(float fill) {
  if (rewardTrainFillBar) rewardTrainFillBar->SetFillAmount(fill);
}

void RewardTrainPopUpHandler::ShowValue() {
  if (GamePlayManager::Instance && GamePlayManager::Instance->levelUpSound) {
    GamePlayManager::Instance->levelUpSound->Play();
  }
  if (rewardTrainFillPercent) {
    rewardTrainFillPercent->gameObject().SetActive(true);
    rewardTrainFillPercent->SetText(PercentText(fillAmount));
  }
  // Only a full bar offers the train for use; a fill of 0.8 gets the OK button.
  if (fillAmount >= 1.0f) {
    Show(BtnUse, true);
  } else {
    Show(BtnOK, true);
  }
}

void RewardTrainPopUpHandler::UnlockRewardTrain() {
  const std::string key = RewardTrainLockKey();
  // Goes by LevelsUnlocked and not by the fill shown. The last argument is true while the stored
  // value is 0, so the rule can tell a locked train from one already given.
  if (rules::FreeTrainDue(StaticClass::LevelsUnlocked(), StaticClass::freeTrainUnlockLevel, engine::Settings::GetInt(key) == 0)) {
    engine::Settings::SetInt(key, 1);
  }
}

void RewardTrainPopUpHandler::OkBtn() {
  UnlockRewardTrain();
  gameObject().SetActive(false);
  popup_services::ReportPage("trainreward_page_ok");
}

void RewardTrainPopUpHandler::UseBtn() {
  UnlockRewardTrain();
  // Set after the unlock has been handled, so the selection follows the stored state.
  StaticClass::currentSelectedTrain = kRewardTrain;
  gameObject().SetActive(false);
  popup_services::ReportPage("trainreward_page_use");
}
