/*
 * Decides when the experience level rises and what that pays.
 */
#include "outcome/rules/LevelUp.h"

namespace rules {

namespace {

constexpr int kLevelsPerLevelUp = 5;

}  // namespace

// Zero is also divisible by five, so it needs its own test.
bool EarnsLevelUp(int levelCompleted) { return levelCompleted > 0 && levelCompleted % kLevelsPerLevelUp == 0; }

int LevelUpReward(int basicReward, int incrementReward, int experienceLevel) {
  return incrementReward + basicReward * experienceLevel;
}

}  // namespace rules
