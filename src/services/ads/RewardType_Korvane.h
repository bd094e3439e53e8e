/*
 * Numbers the purposes of a rewarded video and names them for log lines. The values also serve as
 * array indices, so they must stay contiguous from 0.
 */
#pragma once

#include <string_view>

/// What a rewarded video is watched for; decides where its reward goes.
enum class RewardType_Korvane : int {
  Revive = 0,
  DoubleReward = 1,
  Coins = 2,
  Unlock = 3,
  WatchToResume = 4,
  CoinsInGame = 5,
  MenuGiftBox = 6,
  FreeRide = 7,
  MenuWatchVideo = 8,
  GiftBox = 9,
  GetMoreKeys = 10,
  ThribleReward = 11,
};

// One more than the highest value, here 11 + 1; raise it with each new purpose.
inline constexpr int kRewardTypeCount = 12;

constexpr std::string_view RewardTypeName(RewardType_Korvane purpose) {
  // Ordered by enum value: Unlock is 3, so names[3] must be "Unlock".
  constexpr std::string_view names[kRewardTypeCount] = {
      "Revive",      "DoubleReward",   "Coins",   "Unlock",      "WatchToResume", "CoinsInGame",
      "MenuGiftBox", "FreeRide",       "MenuWatchVideo", "GiftBox", "GetMoreKeys", "ThribleReward",
  };
  const int index = static_cast<int>(purpose);
  return index >= 0 && index < kRewardTypeCount ? names[index] : std::string_view("Unknown");
}
