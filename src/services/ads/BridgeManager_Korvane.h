#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "services/ads/RewardType_Korvane.h"

/// Routes the reward of a rewarded video watched to its end to the page that owns its
/// purpose, on the game thread. One per app run, in the start scene; reachable through
/// Instance.
///
/// Pages register their success operation per purpose when they are made and the returned
/// connection removes it when they are destroyed (keep it in an engine::ScopedConnection). A
/// purpose whose page is absent drops its reward with a log line. The registrations expected:
/// - Revive: ReviveHandler::ReviveSuccess
/// - DoubleReward: PopupsHandler::DoubleRewardSuccess
/// - ThribleReward: PopupsHandler::ThribleRewardSuccess
/// - Unlock: TrainUpgradeController::UnlockVideoSuccess in the run scene, UpgradeManager::VideoUnlockSuccess
///   in the garage (the page registered last takes it)
/// - MenuGiftBox: MenuPageAnimation::Menu_GiftBox_Success
/// - FreeRide: UpgradeManager::Upgrade_FreeRideSuccess
/// - MenuWatchVideo: GameMenuHandler, running SetUpgradeBarFill then SetAchievements
/// - GiftBox: GiftBoxHandler::OpenSuccess
/// - GetMoreKeys: KeysOpenHandlers::GetMoreKeysSuccess
/// The router itself pays Coins (200 gold with its toast) and the fixed part of
/// MenuWatchVideo (gold, the achievement flag), which ends in the coin effect the run manager
/// registered (RegisterMenuCoinEffect); WatchToResume and CoinsInGame pay nothing.
class BridgeManager_Korvane : public engine::Component {
 public:
  static inline BridgeManager_Korvane* Instance = nullptr;

  static constexpr int kCoinsReward = 200;

  /// Makes success the operation that pays purpose's reward. The newest registration of a
  /// purpose wins, as the newest page replaces the shared instance; the returned connection
  /// removes this registration only while it is still the current one. Game thread only.
  static engine::Connection RegisterSuccess(RewardType_Korvane purpose, std::function<void()> success);
  static bool HasSuccess(RewardType_Korvane purpose);
  /// Makes start the coin effect towards the menu's gold counter that ends the menu video's
  /// reward; the run manager registers its own. Same rules as RegisterSuccess.
  static engine::Connection RegisterMenuCoinEffect(std::function<void()> start);

  /// A rewarded video was watched to its end; runs on the game thread: the game resumes when
  /// it stood at time scale 0, a new video is requested, then the hub's RewardPlacement is paid.
  void MainThreadOnRewardedFinished();
  /// Pays the reward of purpose now (game thread).
  void DeliverReward(RewardType_Korvane purpose);
  /// The video was closed before its end: the revive page may be used again and a new video
  /// is requested.
  void OnRewardVideoMiddleClosed();
  /// No video was ready: the revive page may be used again.
  void OnNoRewardedVideoAdsFound();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MenuWatchVideoReward();
};
