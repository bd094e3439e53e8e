/*
 * Checks the level-up rules against tables: a positive multiple of five earns a level-up, zero and
 * negative levels do not, and the reward is basic plus increment times experience, as in 50 + 20 *
 * 3 = 170.
 */
#include "outcome/rules/LevelUp.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelUp, EveryFifthLevelEarnsOneAndItsRewardGrowsWithTheExperienceLevel) {
  const struct {
    int level;
    bool earns;
  } levels[] = {{-5, false}, {0, false}, {1, false}, {4, false}, {5, true}, {6, false}, {10, true}, {25, true}};
  for (const auto& c : levels) EXPECT_EQ(rules::EarnsLevelUp(c.level), c.earns) << c.level;

  const struct {
    int basic;
    int increment;
    int experience;
    int reward;
  } rewards[] = {{100, 100, 1, 200}, {100, 100, 2, 300}, {100, 100, 9, 1000}, {50, 20, 3, 170}};
  for (const auto& c : rewards) {
    EXPECT_EQ(rules::LevelUpReward(c.basic, c.increment, c.experience), c.reward) << c.experience;
  }
}

}  // namespace
