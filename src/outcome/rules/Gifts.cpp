/*
 * Holds the level arithmetic behind the gift box and the free train.
 */
#include "outcome/rules/Gifts.h"

namespace rules {

bool OffersGiftBox(bool online, int levelCompleted) {
  // Level 1 also leaves remainder 1, so the lower bound is what excludes it.
  return online && levelCompleted > 3 && levelCompleted % 3 == 1;
}

float RewardTrainFill(int levelCompleted, int unlockLevel) {
  // Integer division would give 0 for every level below unlockLevel.
  return static_cast<float>(levelCompleted) / static_cast<float>(unlockLevel);
}

bool FreeTrainDue(int levelsUnlocked, int unlockLevel, bool stillLocked) {
  return stillLocked && levelsUnlocked >= unlockLevel;
}

}  // namespace rules
