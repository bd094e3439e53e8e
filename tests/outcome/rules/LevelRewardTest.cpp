/*
 * Checks the gold arithmetic for completing a level and for multiplying the reward.
 */
#include "outcome/rules/LevelReward.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelCompleteGold, PaysFifteenPerTargetPassengerAndTenInABonusLevelWrappingAtSixteenBits) {
  // 12 gold and 10 passengers give 12 + 10 * 15 = 162, or 12 + 10 * 10 = 112 in a bonus level.
  // Wrapping takes off 65536: 32760 + 15 = 32775 becomes -32761.
  const struct {
    int runGold;
    int target;
    bool bonus;
    int expected;
  } cases[] = {
      {0, 0, false, 0},
      {12, 10, false, 162},
      {12, 10, true, 112},
      {0, 30, true, 300},
      {32767, 0, false, 32767},
      {32760, 1, false, -32761},  // past the 16-bit run counter it wraps
      {32000, 100, true, -32536},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::LevelCompleteGold(c.runGold, c.target, c.bonus), c.expected)
        << c.runGold << " + target " << c.target << (c.bonus ? " bonus" : "");
  }
}

TEST(DoubleReward, OnlyEvenLevelsOfferItAndAMultiplierPaysTheRestOfItsGold) {
  const struct {
    int level;
    bool offered;
  } levels[] = {{1, false}, {2, true}, {3, false}, {4, true}, {25, false}, {100, true}};
  for (const auto& c : levels) EXPECT_EQ(rules::OffersDoubleReward(c.level), c.offered) << c.level;

  // The extra is the gold times the multiplier less one: 3 on 150 adds 300, and 1 adds nothing.
  const struct {
    int multiplier;
    int gold;
    int extra;
  } payouts[] = {{2, 150, 150}, {3, 150, 300}, {2, 0, 0}, {1, 80, 0}};
  for (const auto& c : payouts) EXPECT_EQ(rules::MultipliedRewardExtra(c.multiplier, c.gold), c.extra) << c.multiplier;
}

}  // namespace
