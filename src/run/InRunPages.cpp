/*
 * Forwards the run's calls to whichever page object currently holds the single registration slot.
 * The slot is looked up afresh on each call, so pages may appear or go away during a run. Without
 * pages, commands do nothing and queries return null or an empty list.
 */
#include "run/InRunPages.h"

#include "platform/core/RegistrationSlot.h"

namespace InRunPages {

namespace {

// The function-local static is built on first use, so a registration made during another source
// file's static initialisation still finds a ready slot.
engine::RegistrationSlot<Pages*>& slot() {
  static engine::RegistrationSlot<Pages*> pages;
  return pages;
}

Pages* Current() { return slot().ValueOr(nullptr); }

}  // namespace

engine::Connection Register(Pages& pages) { return slot().Register(&pages); }

bool Exist() { return Current() != nullptr; }

void ShowPassengerCounter(int count, int target) {
  if (Pages* pages = Current()) pages->ShowPassengerCounter(count, target);
}

void ShowGoldCollected(int gold) {
  if (Pages* pages = Current()) pages->ShowGoldCollected(gold);
}

engine::GameObject* PassengerCounter() { return Current() ? Current()->PassengerCounter() : nullptr; }

void ShowLevelComplete() {
  if (Pages* pages = Current()) pages->ShowLevelComplete();
}

void ShowRevivePopup() {
  if (Pages* pages = Current()) pages->ShowRevivePopup();
}

void ShowSpecialPassengerText(engine::GameObject* item) {
  if (Pages* pages = Current()) pages->ShowSpecialPassengerText(item);
}

void TutorialDriveClick() {
  if (Pages* pages = Current()) pages->TutorialDriveClick();
}

std::vector<engine::GameObject*> WinEffects() {
  return Current() ? Current()->WinEffects() : std::vector<engine::GameObject*>{};
}

engine::GameObject* BlurEffectImage() { return Current() ? Current()->BlurEffectImage() : nullptr; }

engine::GameObject* ImageKingOnBoard() { return Current() ? Current()->ImageKingOnBoard() : nullptr; }

}  // namespace InRunPages
