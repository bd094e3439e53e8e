/*
 * Settles rewarded videos: MainThreadOnRewardedFinished restarts a stopped game, asks the hub for
 * the next video and hands the hub's placement to DeliverReward. That either adds gold here or
 * runs the operation a page registered for the purpose. The registrations are static and shared,
 * so pages can register whether or not a manager instance exists.
 */
#include "services/ads/BridgeManager_Korvane.h"

#include <array>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/RegistrationSlot.h"
#include "platform/core/Time.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

using Success = std::function<void()>;

// Built on first use, so registering works at any point of start-up. The enum value is the index,
// so callers check InRange first.
std::array<engine::RegistrationSlot<Success>, kRewardTypeCount>& registrations() {
  static std::array<engine::RegistrationSlot<Success>, kRewardTypeCount> table;
  return table;
}

engine::RegistrationSlot<Success>& menuCoinEffect() {
  static engine::RegistrationSlot<Success> effect;
  return effect;
}

// Rejects numbers cast to the enum that have no slot, such as -1 or 12; 0 to 11 pass.
bool InRange(RewardType_Korvane purpose) {
  const int index = static_cast<int>(purpose);
  return index >= 0 && index < kRewardTypeCount;
}

/// Runs what slot holds; false when it is empty.
bool RunRegistered(const engine::RegistrationSlot<Success>& slot) {
  // A copy: the operation may replace or remove registrations while it runs.
  const Success* registered = slot.get();
  // A slot may be empty or hold an empty function, and calling an empty std::function throws.
  if (!registered || !*registered) return false;
  const Success run = *registered;
  run();
  return true;
}

/// Runs the page's success operation of purpose; false when no page registered it.
bool RunRegistered(RewardType_Korvane purpose) {
  return InRange(purpose) && RunRegistered(registrations()[static_cast<std::size_t>(purpose)]);
}

void LogDropped(RewardType_Korvane purpose) {
  engine::Debug::Log("Reward " + std::string(RewardTypeName(purpose)) + " dropped: its page is not loaded");
}

}  // namespace

engine::Connection BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane purpose, std::function<void()> success) {
  // An unknown purpose stores nothing and gets a default connection.
  if (!InRange(purpose)) return {};
  return registrations()[static_cast<std::size_t>(purpose)].Register(std::move(success));
}

bool BridgeManager_Korvane::HasSuccess(RewardType_Korvane purpose) {
  if (!InRange(purpose)) return false;
  const Success* success = registrations()[static_cast<std::size_t>(purpose)].get();
  return success && *success;
}

engine::Connection BridgeManager_Korvane::RegisterMenuCoinEffect(std::function<void()> start) {
  return menuCoinEffect().Register(std::move(start));
}

void BridgeManager_Korvane::Awake() { Instance = this; }

void BridgeManager_Korvane::OnDestroy() {
  // A newer instance may have taken over already; its pointer must survive the end of the older
  // one.
  if (Instance == this) Instance = nullptr;
}

void BridgeManager_Korvane::MainThreadOnRewardedFinished() {
  // Only a full stop is lifted; a slowed game, say at 0.5, keeps its scale. This comes before the
  // hub check, so the game resumes even without a hub.
  if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(1.0f);
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  hub->RequestRewardedVideoAd();
  DeliverReward(hub->RewardPlacement);
}

void BridgeManager_Korvane::DeliverReward(RewardType_Korvane purpose) {
  switch (purpose) {
    case RewardType_Korvane::Coins:
      StaticClass::AddGold(kCoinsReward, true);
      return;
    // Listed apart from the default so that paying nothing is not logged as a dropped reward.
    case RewardType_Korvane::WatchToResume:
    case RewardType_Korvane::CoinsInGame:
      return;
    case RewardType_Korvane::MenuWatchVideo:
      MenuWatchVideoReward();
      return;
    default:
      if (!RunRegistered(purpose)) LogDropped(purpose);
      return;
  }
}

void BridgeManager_Korvane::MenuWatchVideoReward() {
  StaticClass::AddGold(StaticClass::RewardAchievementVideo(), true);
  StaticClass::SetCanSetAchievementTop(StoredFlag::kTrue);
  // Runs after the gold and the flag are set, so the page's operation can show both. The result is
  // ignored because the fixed part is already paid when no page is registered.
  RunRegistered(RewardType_Korvane::MenuWatchVideo);
  RunRegistered(menuCoinEffect());
}

void BridgeManager_Korvane::OnRewardVideoMiddleClosed() {
  StaticClass::reviveClicked = false;
  if (PluginManager* hub = PluginManager::Instance) hub->RequestRewardedVideoAd();
}

void BridgeManager_Korvane::OnNoRewardedVideoAdsFound() { StaticClass::reviveClicked = false; }
