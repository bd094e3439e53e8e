#pragma once

#include <cstdint>

/// The task an achievement card sets.
enum class AchievementType : std::int32_t {
  /// Always collectable, for a watched video.
  WatchVideo = 0,
  /// A level finished without the revive, from level 4 on.
  WithoutCrash = 1,
  Passengers = 2,
  KingPassengers = 3,
  CollectCoins = 4,
  Levels = 5,
};
