/*
 * Turns the number of starts a level took into stars.
 */
#include "outcome/rules/Stars.h"

namespace rules {

namespace {

constexpr int kFirstLevelThatCountsAttempts = 6;

}  // namespace

int StarsEarned(int levelsUnlocked, int levelPlayedCount) {
  if (levelsUnlocked < kFirstLevelThatCountsAttempts || levelPlayedCount == 1) return 3;
  if (levelPlayedCount == 2) return 2;
  // From six unlocked levels on, a count of 0 also ends here.
  return 1;
}

}  // namespace rules
