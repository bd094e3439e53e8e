/*
 * Checks the star count: with levelsUnlocked up to 5 it is three whatever played says; from 6 on
 * it is 4 minus played, at least one, and played 0 also gives one.
 */
#include "outcome/rules/Stars.h"

#include <gtest/gtest.h>

namespace {

TEST(StarsEarned, EarlyLevelsAlwaysEarnThreeLaterOnesOneFewerPerRetry) {
  const struct {
    int levelsUnlocked;  // already raised by the completion
    int played;
    int stars;
  } cases[] = {
      {2, 0, 3}, {5, 1, 3}, {5, 2, 3}, {5, 7, 3},  // levels 1 to 4
      {6, 1, 3}, {6, 2, 2}, {6, 3, 1}, {6, 0, 1}, {40, 2, 2}, {40, 9, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::StarsEarned(c.levelsUnlocked, c.played), c.stars) << c.levelsUnlocked << " after " << c.played;
  }
}

}  // namespace
