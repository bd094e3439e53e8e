/*
 * Delivers rewards through the router of an AdvertWorld and checks who gets paid. A page registers
 * a callback for a purpose with RegisterSuccess and holds the returned connection; DeliverReward
 * then runs that callback, while Coins and MenuWatchVideo also raise the gold total by themselves.
 * Each test builds its own AdvertWorld, and the gold checks compare with a total read just before
 * delivery, so they do not depend on the starting balance.
 */
#include "services/ads/BridgeManager_Korvane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "services/ads/AdvertWorld.h"
#include "state/StaticClass.h"

namespace {

using testing_support::AdvertWorld;

TEST(BridgeManager, EachPurposeReachesTheSuccessItsPageRegistered) {
  AdvertWorld world;
  std::vector<std::string> paid;
  const RewardType_Korvane pagePurposes[] = {
      RewardType_Korvane::Revive,   RewardType_Korvane::DoubleReward,  RewardType_Korvane::Unlock,
      RewardType_Korvane::MenuGiftBox, RewardType_Korvane::FreeRide,   RewardType_Korvane::GiftBox,
      RewardType_Korvane::GetMoreKeys, RewardType_Korvane::ThribleReward,
  };
  std::vector<engine::ScopedConnection> pages;
  for (RewardType_Korvane purpose : pagePurposes) {
    // The connections stay in pages until the test ends, so the callbacks are still registered
    // when the rewards are delivered below.
    pages.emplace_back(BridgeManager_Korvane::RegisterSuccess(
        purpose, [&paid, purpose] { paid.emplace_back(RewardTypeName(purpose)); }));
  }
  const int gold = StaticClass::GetTotalGold();
  // Delivery goes in ascending enumerator value, so the exact comparison with paid also fixes the
  // relative order of these enumerators.
  for (int value = 0; value < kRewardTypeCount; ++value) {
    // MenuWatchVideo pays a configurable amount of gold, which would blur the fixed 200 expected
    // from Coins.
    if (static_cast<RewardType_Korvane>(value) == RewardType_Korvane::MenuWatchVideo) continue;
    world.router->DeliverReward(static_cast<RewardType_Korvane>(value));
  }
  EXPECT_EQ(paid, (std::vector<std::string>{"Revive", "DoubleReward", "Unlock", "MenuGiftBox", "FreeRide",
                                            "GiftBox", "GetMoreKeys", "ThribleReward"}));
  // Coins pays its gold; WatchToResume and CoinsInGame nothing.
  EXPECT_EQ(StaticClass::GetTotalGold(), gold + 200);
}

TEST(BridgeManager, TheNewestPageWinsAndAnOldPageGoingLeavesItInPlace) {
  AdvertWorld world;
  std::vector<std::string> paid;
  engine::ScopedConnection oldPage =
      BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::Revive, [&] { paid.push_back("old"); });
  engine::ScopedConnection newPage =
      BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::Revive, [&] { paid.push_back("new"); });
  // Disconnecting the replaced registration must not clear the purpose, which by now belongs to
  // the newer callback.
  oldPage.Disconnect();
  world.router->DeliverReward(RewardType_Korvane::Revive);
  EXPECT_EQ(paid, std::vector<std::string>{"new"});

  // With both connections gone the purpose has no callback: the next reward is logged as dropped
  // and paid keeps its single entry.
  newPage.Disconnect();
  EXPECT_FALSE(BridgeManager_Korvane::HasSuccess(RewardType_Korvane::Revive));
  world.router->DeliverReward(RewardType_Korvane::Revive);
  EXPECT_EQ(paid, std::vector<std::string>{"new"});
  EXPECT_TRUE(world.Logged("Reward Revive dropped"));
}

TEST(BridgeManager, TheMenuVideoPaysItsGoldAndSetsUpTheAchievementsEvenWithoutTheMenu) {
  for (bool menuPresent : {true, false}) {
    AdvertWorld world;
    StaticClass::SetRewardAchievementVideo(75);
    // Starts at "false" so that the "true" checked below has to come from the delivery.
    StaticClass::SetCanSetAchievementTop("false");
    int menuCalls = 0;
    engine::ScopedConnection menu;
    if (menuPresent) {
      menu = BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::MenuWatchVideo, [&] { ++menuCalls; });
    }
    const int gold = StaticClass::GetTotalGold();
    world.router->DeliverReward(RewardType_Korvane::MenuWatchVideo);
    EXPECT_EQ(StaticClass::GetTotalGold(), gold + 75);
    EXPECT_EQ(world.toasts, std::vector<std::string>{"75 Gold Added Successfully"});
    EXPECT_EQ(StaticClass::CanSetAchievementTop(), "true");
    EXPECT_EQ(menuCalls, menuPresent ? 1 : 0);
  }
}

TEST(BridgeManager, NoVideoReadyFreesTheRevivePage) {
  AdvertWorld world;
  StaticClass::reviveClicked = true;
  world.router->OnNoRewardedVideoAdsFound();
  EXPECT_FALSE(StaticClass::reviveClicked);
}

}  // namespace
