#include "outcome/popups/LevelUpHandler.h"

#include <cmath>
#include <string>

#include "outcome/PopupsHandler.h"
#include "outcome/popups/PopupServices.h"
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

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void LevelUpHandler::OnEnable() {
  if (barFill) barFill->SetFillAmount(0.0f);
  Show(claimBtn, false);

  const int level = StaticClass::UserExperienceLevel();
  SetText(textTotalGold, std::to_string(StaticClass::GetTotalGold()));
  SetText(textUserCurrentLevel, std::to_string(level));
  SetText(textCurrentLevel, "L" + std::to_string(level));
  SetText(textNextLevel, "L" + std::to_string(level + 1));

  currentReward = increamentReward + basicReward * level;
  SetText(textRewardAmount, std::to_string(currentReward));

  engine::Tween::Value(gameObject(), {.from = 0.0f,
                                      .to = 1.0f,
                                      .time = 1.5f,
                                      .ease = engine::EaseType::linear,
                                      .onUpdate = [this](float fill) { CurrentValueUpdate(fill); }});
  Invoke("ShowClaimBtn", 1.75f, [this] { ShowClaimBtn(); });
  popup_services::ReportPage("levelup_page");
}

void LevelUpHandler::CurrentValueUpdate(float fill) {
  if (barFill) barFill->SetFillAmount(fill);
}

void LevelUpHandler::ShowClaimBtn() {
  // The level is kept even if the player leaves before claiming.
  const int level = StaticClass::UserExperienceLevel() + 1;
  StaticClass::SetUserExperienceLevel(level);
  SetText(textUserCurrentLevel, std::to_string(level));
  Show(claimBtn, true);
  if (GamePlayManager::Instance && GamePlayManager::Instance->levelUpSound) {
    GamePlayManager::Instance->levelUpSound->Play();
  }
}

void LevelUpHandler::ClaimClick() {
  Show(coinEffectParent, true);
  Show(claimBtn, false);
  previousReward = StaticClass::GetTotalGold();
  targetReward = previousReward + currentReward;
  Invoke("UpdateTotalText", 0.75f, [this] { UpdateTotalText(); });
  StaticClass::AddGold(currentReward, true);
  Invoke("ClosePage", 1.5f, [this] { ClosePage(); });
  popup_services::ReportPage("levelup_page_claim");
}

void LevelUpHandler::UpdateTotalText() {
  engine::Tween::Value(gameObject(), {.from = static_cast<float>(previousReward),
                                      .to = static_cast<float>(targetReward),
                                      .time = 0.25f,
                                      .ease = engine::EaseType::linear,
                                      .onUpdate = [this](float value) {
                                        CurrentValueUpdateText(static_cast<int>(std::lround(value)));
                                      }});
}

void LevelUpHandler::CurrentValueUpdateText(int value) { SetText(textTotalGold, std::to_string(value)); }

void LevelUpHandler::ClosePage() {
  if (PopupsHandler::Instance) PopupsHandler::Instance->ShowRewardTrainPopup();
  gameObject().SetActive(false);
}
