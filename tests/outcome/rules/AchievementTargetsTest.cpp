/*
 * Feeds rows of player progress to the achievement rule and compares the ids it returns, including
 * their order. A row sets the fields it is about and leaves the rest at their defaults, so an
 * empty row must reach nothing.
 */
#include "outcome/rules/AchievementTargets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/playgames/GPGSIds.h"

namespace {

TEST(AchievementTargets, EachTargetHoldsAtItsBoundaryAndTheyAreAskedForInOrder) {
  using Ids = std::vector<std::string>;
  // Played counts match exactly, so 25 earns its achievement and 26 earns none. Distance is a
  // lower bound and adds up: 249 reaches the target at 100, while 250 reaches that one and its
  // own.
  const struct {
    rules::AchievementProgress progress;
    Ids reached;
  } cases[] = {
      {{}, {}},
      {{.playedCount = 1}, {GPGSIds::achievement_first_rider}},
      {{.playedCount = 2, .distance = 99}, {}},
      {{.playedCount = 25}, {GPGSIds::achievement_right_on_time}},
      {{.playedCount = 26}, {}},
      {{.playedCount = 50}, {GPGSIds::achievement_fast_enough}},
      {{.train2Owned = true}, {GPGSIds::achievement_raising_star}},
      {{.distance = 100}, {GPGSIds::achievement_rail_conqueror}},
      {{.distance = 249}, {GPGSIds::achievement_rail_conqueror}},
      {{.distance = 250}, {GPGSIds::achievement_rail_conqueror, GPGSIds::achievement_fastest_driver}},
      {{.playedCount = 1, .train1Owned = true, .train2Owned = true, .train3Owned = true, .distance = 1000},
       {GPGSIds::achievement_first_rider, GPGSIds::achievement_achiver, GPGSIds::achievement_raising_star,
        GPGSIds::achievement_the_unstoppable, GPGSIds::achievement_rail_conqueror, GPGSIds::achievement_fastest_driver,
        GPGSIds::achievement_master_of_the_tracks, GPGSIds::achievement_rising_storm}},
  };
  for (const auto& c : cases) {
    const std::vector<const char*> reached = rules::AchievementsReached(c.progress);
    // The rule returns C strings; turning them into std::string compares their text and not their
    // addresses.
    EXPECT_EQ(Ids(reached.begin(), reached.end()), c.reached)
        << "played " << c.progress.playedCount << ", distance " << c.progress.distance;
  }
}

}  // namespace
