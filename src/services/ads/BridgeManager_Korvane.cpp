#include "services/ads/BridgeManager_Korvane.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "run/GamePlayManager.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"
#include "state/StoredFlag.h"

namespace {

struct Registration {
  std::uint64_t id = 0;
  std::function<void()> success;
};

std::array<Registration, kRewardTypeCount>& registrations() {
  static std::array<Registration, kRewardTypeCount> table;
  return table;
}

std::uint64_t nextRegistrationId = 0;

bool InRange(RewardType_Korvane purpose) {
  const int index = static_cast<int>(purpose);
  return index >= 0 && index < kRewardTypeCount;
}

/// Runs the page's success operation of purpose; false when no page registered it.
bool RunRegistered(RewardType_Korvane purpose) {
  if (!InRange(purpose)) return false;
  // A copy: the success operation may replace or remove registrations while it runs.
  const std::function<void()> success = registrations()[static_cast<std::size_t>(purpose)].success;
  if (!success) return false;
  success();
  return true;
}

void LogDropped(RewardType_Korvane purpose) {
  engine::Debug::Log("Reward " + std::string(RewardTypeName(purpose)) + " dropped: its page is not loaded");
}

}  // namespace

engine::Connection BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane purpose, std::function<void()> success) {
  if (!InRange(purpose)) return {};
  const std::uint64_t id = ++nextRegistrationId;
  registrations()[static_cast<std::size_t>(purpose)] = {id, std::move(success)};
  return engine::Connection([purpose, id] {
    Registration& entry = registrations()[static_cast<std::size_t>(purpose)];
    if (entry.id == id) entry = {};
  });
}

bool BridgeManager_Korvane::HasSuccess(RewardType_Korvane purpose) {
  return InRange(purpose) && static_cast<bool>(registrations()[static_cast<std::size_t>(purpose)].success);
}

void BridgeManager_Korvane::Awake() { Instance = this; }

void BridgeManager_Korvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BridgeManager_Korvane::MainThreadOnRewardedFinished() {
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
  RunRegistered(RewardType_Korvane::MenuWatchVideo);
  if (GamePlayManager* run = GamePlayManager::Instance) {
    if (run->goldCoinEffectMenu) StaticClass::mCoinEffectTarget = run->goldCoinEffectMenu->id();
    if (run->goldCoinEffect) run->goldCoinEffect->SetActive(true);
  }
}

void BridgeManager_Korvane::OnRewardVideoMiddleClosed() {
  StaticClass::reviveClicked = false;
  if (PluginManager* hub = PluginManager::Instance) hub->RequestRewardedVideoAd();
}

void BridgeManager_Korvane::OnNoRewardedVideoAdsFound() { StaticClass::reviveClicked = false; }
