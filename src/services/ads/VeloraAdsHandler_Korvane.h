#pragma once

#include <atomic>
#include <string>

#include "platform/core/Component.h"

namespace engine {
class AdvertNetwork;
class AdvertSdk;
}  // namespace engine

/// The adapter of the engine vendor's advert network. The network keeps one interstitial
/// (placement "video") and one rewarded video (placement "rewardedVideo") loaded by itself;
/// a request only checks that the placement is ready and runs the hub's failure step at once
/// when it is not. One per app run, in the start scene; reachable through Instance.
class VeloraAdsHandler_Korvane : public engine::Component {
 public:
  static inline VeloraAdsHandler_Korvane* Instance = nullptr;
  static constexpr const char* kNetworkName = "velora";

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

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AdvertNetwork* network() const;
  void OnClosed(bool rewardedVideo);

  engine::AdvertSdk* sdk_ = nullptr;
  engine::AdvertNetwork* network_ = nullptr;
  std::atomic<bool> rewardEarned_{false};
};
