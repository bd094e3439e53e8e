/*
 * Checks the rules behind the gift box and the free train with plain values, without a scene.
 */
#include "outcome/rules/Gifts.h"

#include <gtest/gtest.h>

namespace {

TEST(Gifts, GiftBoxFollowsLevelsFourSevenTenWhileOnline) {
  const struct {
    bool online;
    int level;
    bool offered;
  } cases[] = {
      {true, 1, false}, {true, 3, false}, {true, 4, true},  {true, 5, false},
      {true, 7, true},  {true, 10, true}, {true, 11, false}, {false, 7, false},
  };
  for (const auto& c : cases) EXPECT_EQ(rules::OffersGiftBox(c.online, c.level), c.offered) << c.level;
}

TEST(Gifts, RewardTrainFillsTowardsItsLevelAndIsDueOnlyOnceReachedAndStillLocked) {
  // The fill is the level over the target and is not capped: 30 / 25 gives 1.2.
  const struct {
    int level;
    float fill;
  } fills[] = {{0, 0.0f}, {5, 0.2f}, {10, 0.4f}, {20, 0.8f}, {25, 1.0f}, {30, 1.2f}};
  for (const auto& c : fills) EXPECT_FLOAT_EQ(rules::RewardTrainFill(c.level, 25), c.fill) << c.level;

  // Reaching the target counts, so 25 is due and 24 is not; at 25 a train that is no longer locked
  // is not due.
  const struct {
    int levelsUnlocked;
    bool locked;
    bool due;
  } unlocks[] = {{24, true, false}, {25, true, true}, {26, true, true}, {25, false, false}};
  for (const auto& c : unlocks) EXPECT_EQ(rules::FreeTrainDue(c.levelsUnlocked, 25, c.locked), c.due) << c.levelsUnlocked;
}

}  // namespace
