#pragma once

namespace rules {

/// Every fifth completed level (5, 10, 15, ...) raises the experience level.
bool EarnsLevelUp(int levelCompleted);

/// Gold paid for rising from experienceLevel to the next: increment + basic × experienceLevel
/// (200 at level 1 with the default 100 and 100).
int LevelUpReward(int basicReward, int incrementReward, int experienceLevel);

}  // namespace rules
