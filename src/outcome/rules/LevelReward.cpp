/*
 * Computes what a completed level pays and what a multiplied reward adds.
 */
#include "outcome/rules/LevelReward.h"

namespace rules {

namespace {

constexpr int kBonusLevelGoldPerPassenger = 10;
constexpr int kGoldPerPassenger = 15;

}  // namespace

std::int16_t LevelCompleteGold(int runGold, int passengerTarget, bool bonusLevel) {
  const int perPassenger = bonusLevel ? kBonusLevelGoldPerPassenger : kGoldPerPassenger;
  // With 40 run gold and 10 target passengers, a normal level gives 40 + 15 * 10 = 190.
  return static_cast<std::int16_t>(runGold + perPassenger * passengerTarget);
}

bool OffersDoubleReward(int levelPlayed) { return levelPlayed % 2 == 0; }

int MultipliedRewardExtra(int multiplier, int runGold) { return (multiplier - 1) * runGold; }

}  // namespace rules
