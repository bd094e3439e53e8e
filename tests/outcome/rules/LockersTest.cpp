/*
 * Pins down the locker rules as plain functions of counts: three or more keys open the lockers,
 * the counts after a click choose the follow-up, and the best reward is the maximum drawn, or 0
 * for no draws.
 */
#include "outcome/rules/Lockers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Lockers, ThreeKeysOpenThemAndEachClickLeadsToTheRightStep) {
  for (const auto& [keys, opens] : {std::pair{0, false}, {2, false}, {3, true}, {4, true}}) {
    EXPECT_EQ(rules::OpensLockers(keys), opens) << keys;
  }

  using rules::LockerFollowUp;
  // Reaching all nine outranks running out of keys: {9, 0} closes the popup while {3, 0} offers
  // more keys. A count past nine closes it too.
  const struct {
    int opened;
    int keysLeft;
    LockerFollowUp next;
  } clicks[] = {
      {1, 2, LockerFollowUp::kNone},         {3, 0, LockerFollowUp::kOfferMoreKeys},
      {0, 0, LockerFollowUp::kOfferMoreKeys},  // a click without a key
      {8, 1, LockerFollowUp::kNone},         {9, 0, LockerFollowUp::kClosePopup},
      {9, 2, LockerFollowUp::kClosePopup},   {10, 0, LockerFollowUp::kClosePopup},
  };
  for (const auto& c : clicks) {
    EXPECT_EQ(rules::AfterLockerClick(c.opened, 9, c.keysLeft), c.next) << c.opened << " opened, keys " << c.keysLeft;
  }
}

TEST(Lockers, BestRewardIsTheLargestDrawnAmount) {
  const struct {
    std::vector<int> drawn;
    int best;
  } cases[] = {
      {{}, 0}, {{150}, 150}, {{500, 100, 500}, 500}, {{100, 150, 450, 200, 100, 300, 250, 400, 350}, 450},
  };
  for (const auto& c : cases) EXPECT_EQ(rules::HighestReward(c.drawn), c.best);
}

}  // namespace
