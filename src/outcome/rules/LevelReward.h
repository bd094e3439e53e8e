#pragma once

#include <cstdint>

/// What a completed level pays: the passenger bonus on top of the run's gold and the
/// multiplied rewards of the level complete page. Plain arithmetic, no page or engine.
namespace rules {

/// The run's gold after the passenger bonus: 10 gold per target passenger in a bonus level,
/// 15 otherwise. The run keeps its gold in 16 bits, so the sum wraps as it is stored back.
std::int16_t LevelCompleteGold(int runGold, int passengerTarget, bool bonusLevel);

/// An even level (the one just played) offers the doubled reward; an odd one no multiplier.
bool OffersDoubleReward(int levelPlayed);

/// Gold still to pay when a multiplied reward succeeds: the run's gold was paid once already
/// when the page opened, so a multiplier m adds (m - 1) times it.
int MultipliedRewardExtra(int multiplier, int runGold);

}  // namespace rules
