#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "services/ads/RewardType_Korvane.h"
#include "services/analytics/Page.h"
#include "services/config/AdEnums.h"
#include "services/config/ServerDefaults.h"
#include "services/native/NativeShare.h"

struct BaseData;

/// The service hub: one per app run, made in the start scene, kept across every scene load
/// and reachable through Instance. Game pages reach every service through it; each operation
/// does nothing (or the documented fallback) when the service behind it is absent.
class PluginManager : public engine::Component {
 public:
  // ---------------------------------------------------------------------------------------
  // Shared instance
  // ---------------------------------------------------------------------------------------

  /// The hub made last and not yet destroyed; null when there is none.
  static inline PluginManager* Instance = nullptr;

  // ---------------------------------------------------------------------------------------
  // Connectivity and pacing
  // ---------------------------------------------------------------------------------------

  /// Result of the connectivity check at start-up; read by nearly every service operation.
  bool isInternetAvailable = false;
  /// Seconds since the last AdMob interstitial finished loading; grows by the frame time
  /// every frame. Set to AdsDelay.AdToAdDelay when the configuration arrives.
  float lastShown = 0.0f;

  // ---------------------------------------------------------------------------------------
  // Advert state
  // ---------------------------------------------------------------------------------------

  /// Interstitial slot: NONE, LOADING, NEWREQUEST, or the network holding a ready advert.
  ADS LoadedAd = ADS::NONE;
  /// Position in InterstitialAds of the network last asked.
  int RequestInterstitialIndex = 0;
  int BackupRotationalInterstitialAdsCountInGame = 0;
  /// Rewarded slot, same values as LoadedAd.
  ADS LoadedRewardedAd = ADS::NONE;
  /// Position in RewardVideoAds of the network last asked.
  int RewardedVideoAdIndex = 0;
  int BackupRotationalRewardedAdsCountInGame = 0;
  /// Size of RewardVideoAds when the last video was shown.
  int RewardedVideoAdsCount = 0;
  /// Purpose of the rewarded video being shown.
  RewardType_Korvane RewardPlacement = RewardType_Korvane::Revive;

  /// Rotation positions, one per app run (not per hub).
  static inline int RotationInterstitialAdsPreference = -1;
  static inline int RotationRewardedAdsPreference = -1;

  // ---------------------------------------------------------------------------------------
  // Advert requests
  // ---------------------------------------------------------------------------------------

  /// Starts getting an interstitial ready by the configured strategy.
  void RequestInterstitial();
  /// Asks the network at this position of InterstitialAds, when the slot is free.
  void RequestInterstitial(int index);
  void RequestRotationInterstitialAd();
  /// Starts getting a rewarded video ready by the configured strategy (only online).
  void RequestRewardedVideoAd();
  /// Asks the network at this position of RewardVideoAds, when online and the slot is free.
  void RequestRewardedVideoAd(int index);
  void RequestRotationRewardedAd();

  /// Interstitial failure step, run by an adapter whose network failed: asks the next network
  /// by the strategy. A chain of failures ends, leaving the slot NEWREQUEST, once it has
  /// failed as many times as the list is long.
  void OnInterstitialAdFailed();
  /// The same for rewarded videos.
  void OnRewardedAdFailed();

  // ---------------------------------------------------------------------------------------
  // Advert showing
  // ---------------------------------------------------------------------------------------

  /// Shows the ready video for purpose; its reward follows only when it is watched to the
  /// end. Offline, or with nothing ready, a toast says why instead.
  void ShowRewardedVideoAd(RewardType_Korvane purpose);
  /// Shows the ready interstitial at once, if there is one (online only). No new request
  /// follows.
  void ShowInterstialAd();
  /// An interstitial after a failed level; with isalterAds only every other failure of the
  /// app run (the first, third, ...).
  void ShowLevelFailedInterstitialAd();
  /// An interstitial after a completed level or when leaving the result page.
  void ShowLevelCompletedInterstitialAd();
  /// An interstitial after leaving a paused run for the menu.
  void ShowPauseToHomeInterstitalAd();

  /// An adapter's video was watched to its end. Callable from any thread: the reward is
  /// delivered on the game thread, at most once per video shown.
  void OnRewardedVideoFinished();
  /// An adapter's video was closed before its end: no reward, a new video is requested.
  void OnRewardVideoMiddleClosed();

  // ---------------------------------------------------------------------------------------
  // Configuration tool
  // ---------------------------------------------------------------------------------------

  /// Writes the default common and base documents to the log and returns them; nothing in
  /// the running game calls it.
  ServerDocuments CreateDefaultServerJSON();

  // ---------------------------------------------------------------------------------------
  // Toasts of the advert operations
  // ---------------------------------------------------------------------------------------

  /// Where the advert operations' toasts go, as English text (the toast panel looks up the
  /// current language). The native bridge points it at the game's toast while it exists.
  /// Empty: the toasts are skipped.
  static inline std::function<void(const std::string&)> toastSink;

  // ---------------------------------------------------------------------------------------
  // Analytics
  // ---------------------------------------------------------------------------------------

  /// Page events, forwarded to the analytics dispatcher; nothing happens when it is absent.
  void SetReachedPage(Page page);
  void SetReachedPage(std::string_view name);
  void SetReachedPage(Page page, int level);
  void SetReachedPage(std::string_view name, int level);

  // ---------------------------------------------------------------------------------------
  // Play games
  // ---------------------------------------------------------------------------------------

  /// Reports score to the leaderboard id. Dropped, not queued, while offline or while no
  /// play-games client is in use.
  void PushScoreToLeaderboard(const std::string& id, std::int64_t score);
  /// Unlocks the achievement id (progress 100); dropped the same way.
  void UnlockAchievment(const std::string& id);

 protected:
  /// Registers the shared instance and keeps the hub across scene changes.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Advert internals.
  static const BaseData* Base();
  void RequestInterstitialAt(int index, bool newChain);
  void RequestRewardedAt(int index, bool newChain);
  void StartLevelFailedWait();
  void StartLevelCompletedWait();
  void Toast(const std::string& englishText);

  int interstitialChainFailures_ = 0;
  int rewardedChainFailures_ = 0;
  /// Set when a video is shown, taken by the first report of its end.
  std::atomic<bool> rewardOwed_{false};

  // ---------------------------------------------------------------------------------------
  // Native bridge
  // ---------------------------------------------------------------------------------------

 public:
  // Each does nothing while the native bridge does not exist.
  void ShowLoading();
  void DismissLoading();
  /// No advert could be found: the loading indicator goes.
  void OnNoAdsFound();
  void NativeShare(::NativeShare target);
  /// The game's toast: on the toast panel when there is one, else the native toast.
  void ShowToast(const std::string& text);

  // ---------------------------------------------------------------------------------------
  // Start-up
  // ---------------------------------------------------------------------------------------

  // ---------------------------------------------------------------------------------------
  // Dialogs
  // ---------------------------------------------------------------------------------------
};
