#include "run/InRunPages.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#if __has_include("outcome/PopupsHandler.h")
#include "outcome/PopupsHandler.h"
#define TAMBREL_HAS_POPUPS 1
#else
#define TAMBREL_HAS_POPUPS 0
#endif

namespace InRunPages {

#if TAMBREL_HAS_POPUPS

bool Exist() { return PopupsHandler::Instance != nullptr; }

void ShowPassengerCounter(int count, int target) {
  if (Exist() && PopupsHandler::Instance->passengerValue) {
    PopupsHandler::Instance->passengerValue->SetText(std::to_string(count) + "/" + std::to_string(target));
  }
}

void ShowGoldCollected(int gold) {
  if (Exist() && PopupsHandler::Instance->goldCollected) {
    PopupsHandler::Instance->goldCollected->SetText(std::to_string(gold));
  }
}

engine::GameObject* PassengerCounter() {
  return Exist() && PopupsHandler::Instance->passengerValue ? &PopupsHandler::Instance->passengerValue->gameObject()
                                                            : nullptr;
}

void ShowLevelComplete() {
  if (Exist()) PopupsHandler::Instance->ShowLevelComplete();
}

void ShowRevivePopup() {
  if (Exist()) PopupsHandler::Instance->ShowRevivePopup();
}

void ShowSpecialPassengerText(engine::GameObject* item) {
  if (Exist()) PopupsHandler::Instance->ShowSpecialPassengerText(item);
}

void TutorialDriveClick() {
  if (Exist()) PopupsHandler::Instance->TutorialDriveClick();
}

std::vector<engine::GameObject*> WinEffects() {
  return Exist() ? PopupsHandler::Instance->winEffects : std::vector<engine::GameObject*>{};
}

engine::GameObject* BlurEffectImage() { return Exist() ? PopupsHandler::Instance->blurEffectImage : nullptr; }

engine::GameObject* ImageKingOnBoard() { return Exist() ? PopupsHandler::Instance->imageKingOnBoard : nullptr; }

#else

bool Exist() { return false; }
void ShowPassengerCounter(int, int) {}
void ShowGoldCollected(int) {}
engine::GameObject* PassengerCounter() { return nullptr; }
void ShowLevelComplete() {}
void ShowRevivePopup() {}
void ShowSpecialPassengerText(engine::GameObject*) {}
void TutorialDriveClick() {}
std::vector<engine::GameObject*> WinEffects() { return {}; }
engine::GameObject* BlurEffectImage() { return nullptr; }
engine::GameObject* ImageKingOnBoard() { return nullptr; }

#endif

}  // namespace InRunPages
