#pragma once

#include <atomic>

#include "platform/ads/AdvertSdk.h"
#include "services/ads/RewardType_Korvane.h"
#include "services/config/AdEnums.h"

class PluginManager;

/// The hub's adverts: which network to ask next (in order, rotating, or rotating with a
/// backup), the failure steps that move on to the next network, the pacing of the level-end
/// interstitials and the showing of what is ready. Networks are reached through the adapters
/// registered under their ADS values (AdvertAdapter::Registered); the slots, positions and
/// counters it works on are the hub's own fields, which the adapters and pages read.
class AdvertCoordinator {
 public:
  explicit AdvertCoordinator(PluginManager& hub) : hub_(hub) {}

  void RequestInterstitial();
  void RequestInterstitial(int index);
  void RequestRotationInterstitialAd();
  void RequestRewardedVideoAd();
  void RequestRewardedVideoAd(int index);
  void RequestRotationRewardedAd();
  void OnInterstitialAdFailed();
  void OnRewardedAdFailed();

  void ShowRewardedVideoAd(RewardType_Korvane purpose);
  void ShowInterstialAd();
  void ShowLevelFailedInterstitialAd();
  void ShowLevelCompletedInterstitialAd();
  void ShowPauseToHomeInterstitalAd();
  void OnRewardedVideoFinished();
  void OnRewardVideoMiddleClosed();

 private:
  /// Asks the network at index of the interstitial list; newChain restarts the count of
  /// failures that ends a chain of them.
  void RequestInterstitialAt(int index, bool newChain);
  void RequestRewardedAt(int index, bool newChain);
  /// The hub shows the ready interstitial after the configured delay, when online.
  void ShowInterstitialAfter(float delay);
  void Toast(const char* englishText);

  PluginManager& hub_;
  int interstitialChainFailures_ = 0;
  int rewardedChainFailures_ = 0;
  /// Set when a video is shown, taken by the first report of its end.
  std::atomic<bool> rewardOwed_{false};
};
