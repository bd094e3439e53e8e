#pragma once

namespace rules {

/// While online, levels 4, 7, 10, ... offer the gift box after their completion.
bool OffersGiftBox(bool online, int levelCompleted);

/// How far the reward-train bar fills after levelCompleted: levelCompleted / unlockLevel
/// (0.2 after level 5 with the free train at level 25, 1 at level 25).
float RewardTrainFill(int levelCompleted, int unlockLevel);

/// The free train is given once the player has reached its level and while it is still locked.
bool FreeTrainDue(int levelsUnlocked, int unlockLevel, bool stillLocked);

}  // namespace rules
