#pragma once

#include <string>

#include "services/ads/AdvertAdapter.h"

/// The adapter of the engine vendor's advert network. The network keeps one interstitial
/// (placement "video") and one rewarded video (placement "rewardedVideo") loaded by itself;
/// a request only checks that the placement is ready and runs the hub's failure step at once
/// when it is not. One per app run, in the start scene; reachable through Instance.
class VeloraAdsHandler_Korvane : public AdvertAdapter {
 public:
  static inline VeloraAdsHandler_Korvane* Instance = nullptr;
  static constexpr const char* kNetworkName = "velora";

  VeloraAdsHandler_Korvane() : AdvertAdapter(kNetworkName, ADS::VELORA, Payment::OnReward) {}

  /// The game's identifier at the network (configuration).
  std::string gameId = "tambrel-velora-game";

  /// Starts the network, which then loads both placements.
  void Initialize();
  void RequestInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  void RequestRewardedVideo();
  bool IsRewardedVideoReady() const;
  /// Finished: the hub pays; skipped: the hub hears of the early close; failed: nothing.
  void ShowRewardedVideo();

  // The hub's rotation reaches the operations above through these.
  void RequestAd(engine::AdvertKind kind) override;
  bool IsAdReady(engine::AdvertKind kind) const override;
  void ShowAd(engine::AdvertKind kind) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  /// A closed advert is replaced at once.
  void OnClosed(engine::AdvertKind kind) override;
};
