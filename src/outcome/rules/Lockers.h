#pragma once

#include <span>

namespace rules {

/// A completion with more than two keys held opens the lockers.
bool OpensLockers(int keysCollected);

/// The best amount on offer: the largest of the drawn amounts, 0 when none was drawn.
int HighestReward(std::span<const int> drawn);

/// What the keys popup does after a locker click.
enum class LockerFollowUp {
  kNone,          ///< keys left and lockers left: the player goes on opening
  kClosePopup,    ///< every locker is open: the popup closes itself
  kOfferMoreKeys  ///< no key left: offer the refill video, then the close button
};

/// The step after a click, from the lockers opened so far out of lockerCount and the keys left.
LockerFollowUp AfterLockerClick(int openedLockers, int lockerCount, int keysLeft);

}  // namespace rules
