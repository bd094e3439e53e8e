#pragma once

#include <vector>

namespace rules {

/// What the score push looks at after a run ends.
struct AchievementProgress {
  int playedCount = 0;        ///< runs ended, the stored "PlayedCount"
  bool train1Owned = false;   ///< the stored lock status of trains 1, 2 and 3 is 1
  bool train2Owned = false;
  bool train3Owned = false;
  int distance = 0;           ///< track segments passed in this run
};

/// The play-games ids of every achievement whose target holds, in the order they are asked
/// for. A target that still holds is asked for again on every run.
std::vector<const char*> AchievementsReached(const AchievementProgress& progress);

}  // namespace rules
