/*
 * Tests one run's progress against a fixed table and returns the matching achievement ids in table
 * order.
 */
#include "outcome/rules/AchievementTargets.h"

#include "social/playgames/GPGSIds.h"

namespace rules {

std::vector<const char*> AchievementsReached(const AchievementProgress& progress) {
  const int played = progress.playedCount;
  const int distance = progress.distance;
  // Played counts are compared for equality, so the 25 target holds at 25 but not at 26. Distances
  // are minimums, so a run of 500 segments meets the 100, 250 and 500 targets together.
  const struct {
    bool holds;
    const char* id;
  } targets[] = {
      {played == 1, GPGSIds::achievement_first_rider},
      {progress.train1Owned, GPGSIds::achievement_achiver},
      {played == 25, GPGSIds::achievement_right_on_time},
      {progress.train2Owned, GPGSIds::achievement_raising_star},
      {played == 50, GPGSIds::achievement_fast_enough},
      {progress.train3Owned, GPGSIds::achievement_the_unstoppable},
      {distance >= 100, GPGSIds::achievement_rail_conqueror},
      {distance >= 250, GPGSIds::achievement_fastest_driver},
      {distance >= 500, GPGSIds::achievement_master_of_the_tracks},
      {distance >= 1000, GPGSIds::achievement_rising_storm},
  };
  std::vector<const char*> reached;
  for (const auto& target : targets) {
    if (target.holds) reached.push_back(target.id);
  }
  return reached;
}

}  // namespace rules
