/*
 * Holds the decisions of the locker popup.
 */
#include "outcome/rules/Lockers.h"

#include <algorithm>

namespace rules {

namespace {

constexpr int kKeysThatOpenLockers = 3;

}  // namespace

bool OpensLockers(int keysCollected) { return keysCollected >= kKeysThatOpenLockers; }

int HighestReward(std::span<const int> drawn) {
  // On an empty span max_element returns the end, which must not be dereferenced.
  return drawn.empty() ? 0 : *std::max_element(drawn.begin(), drawn.end());
}

LockerFollowUp AfterLockerClick(int openedLockers, int lockerCount, int keysLeft) {
  // Tested before the keys, so opening the last locker with the last key closes the popup.
  if (openedLockers >= lockerCount) return LockerFollowUp::kClosePopup;
  if (keysLeft == 0) return LockerFollowUp::kOfferMoreKeys;
  return LockerFollowUp::kNone;
}

}  // namespace rules
