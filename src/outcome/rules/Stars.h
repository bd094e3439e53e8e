#pragma once

namespace rules {

/// Stars (1 to 3) a completion earns. levelsUnlocked is read after the completion raised it,
/// so levels 1 to 4 always earn 3; from level 5 on the first start since the last completion
/// earns 3, the second 2 and any later one 1. levelPlayedCount counts those starts.
int StarsEarned(int levelsUnlocked, int levelPlayedCount);

}  // namespace rules
