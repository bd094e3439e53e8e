/*
 * Raises the experience level, keeps the gold for it as a stored debt, and later shows and pays
 * that debt. Level and debt pass from EarnLevelUp to OnEnable through StaticClass, so the popup
 * need not be open when they change. Timers lead from OnEnable to ShowClaimBtn, and from
 * ClaimClick to the gold count-up and ClosePage.
 */
#include "outcome/popups/LevelUpHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "outcome/PopupsHandler.h"
#include "outcome/popups/PopupServices.h"
#include "outcome/rules/LevelUp.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GamePlayManager.h"
#include "state/StaticClass.h"

namespace {

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void LevelUpHandler::EarnLevelUp() {
  // Read before the raise, because the reward is computed from the old level: at level 3 the store
  // becomes 4 and the reward uses 3. It is added to the debt, so unclaimed level-ups are paid
  // together.
  const int level = StaticClass::UserExperienceLevel();
  StaticClass::SetUserExperienceLevel(level + 1);
  StaticClass::SetLevelUpRewardOwed(StaticClass::LevelUpRewardOwed() + rules::LevelUpReward(basicReward, increamentReward, level));
}

bool LevelUpHandler::LevelUpOwed() { return StaticClass::LevelUpRewardOwed() > 0; }

void LevelUpHandler::OnEnable() {
  if (barFill) barFill->SetFillAmount(0.0f);
  Show(claimBtn, false);

  // The level was raised when the level-up was earned; the bar runs from the one before.
  const int from = std::max(1, StaticClass::UserExperienceLevel() - 1);
  // With a stored level of 5 the texts read 4, L4 and L5; the floor of 1 keeps a stored level of 1
  // from showing 0.
  SetText(textTotalGold, std::to_string(StaticClass::GetTotalGold()));
  SetText(textUserCurrentLevel, std::to_string(from));
  SetText(textCurrentLevel, "L" + std::to_string(from));
  SetText(textNextLevel, "L" + std::to_string(from + 1));

  currentReward = StaticClass::LevelUpRewardOwed();
  SetText(textRewardAmount, std::to_string(currentReward));

  engine::Tween::Value(gameObject(), {.from = 0.0f,
                                      .to = 1.0f,
                                      .time = 1.5f,
                                      .ease = engine::EaseType::linear,
                                      .onUpdate = [this](float fill) { CurrentValueUpdate(fill); }});
  // The bar is full at 1.5 s, so the claim follows 0.25 s later.
  Invoke("ShowClaimBtn", 1.75f, [this] { ShowClaimBtn(); });
  popup_services::ReportPage("levelup_page");
}

void LevelUpHandler::CurrentValueUpdate(float fill) {
  if (barFill) barFill->SetFillAmount(fill);
}

void LevelUpHandler::ShowClaimBtn() {
  SetText(textUserCurrentLevel, std::to_string(StaticClass::UserExperienceLevel()));
  Show(claimBtn, true);
  if (GamePlayManager::Instance && GamePlayManager::Instance->levelUpSound) {
    GamePlayManager::Instance->levelUpSound->Play();
  }
}

void LevelUpHandler::ClaimClick() {
  Show(coinEffectParent, true);
  // currentReward keeps its value after the payment, so hiding the button is what holds a showing
  // to one claim.
  Show(claimBtn, false);
  // Has to be read before AddGold: with 1200 gold and 400 owed the text counts from 1200 to 1600.
  previousReward = StaticClass::GetTotalGold();
  targetReward = previousReward + currentReward;
  Invoke("UpdateTotalText", 0.75f, [this] { UpdateTotalText(); });
  // Paid once: the debt goes with the payment.
  StaticClass::SetLevelUpRewardOwed(0);
  StaticClass::AddGold(currentReward, true);
  // The count-up runs from 0.75 to 1 s, so the final total stands for 0.5 s before the popup
  // closes.
  Invoke("ClosePage", 1.5f, [this] { ClosePage(); });
  popup_services::ReportPage("levelup_page_claim");
}

void LevelUpHandler::UpdateTotalText() {
  engine::Tween::Value(gameObject(), {.from = static_cast<float>(previousReward),
                                      .to = static_cast<float>(targetReward),
                                      .time = 0.25f,
                                      .ease = engine::EaseType::linear,
                                      .onUpdate = [this](float value) {
                                        // Rounds to the nearest whole number where a plain cast
                                        // would cut off: 1299.6 shows as 1300.
                                        CurrentValueUpdateText(static_cast<int>(std::lround(value)));
                                      }});
}

void LevelUpHandler::CurrentValueUpdateText(int value) { SetText(textTotalGold, std::to_string(value)); }

void LevelUpHandler::ClosePage() {
  if (PopupsHandler::Instance) PopupsHandler::Instance->ShowRewardTrainPopup();
  gameObject().SetActive(false);
}
