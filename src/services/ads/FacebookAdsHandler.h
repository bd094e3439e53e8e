#pragma once

#include <atomic>
#include <string>

#include "platform/core/Component.h"

namespace engine {
class AdvertNetwork;
class AdvertSdk;
}  // namespace engine

/// The Audience Network adapter. Interstitials are asked for only online; a closed
/// interstitial is gone and the next request loads a fresh one. A rewarded video pays when it
/// closes after being watched to its end; closed early it pays nothing. One per app run, in
/// the start scene; reachable through Instance.
class FacebookAdsHandler : public engine::Component {
 public:
  static inline FacebookAdsHandler* Instance = nullptr;
  static constexpr const char* kNetworkName = "facebook";

  /// The game's placement identifier at the network (configuration).
  std::string placementId = "tambrel-audience-placement";
  /// An interstitial is loaded and not yet shown.
  bool isLoadedInterstitial = false;

  void Initialize();
  void RequestInterstitial();
  /// Shows the loaded interstitial; it counts as gone from then on.
  void ShowInterstitial();
  void RequestRewardedVideo();
  void ShowRewardedVideo();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AdvertNetwork* network() const;
  void OnLoaded(bool rewardedVideo);
  void OnFailed(bool rewardedVideo);
  void OnClosed(bool rewardedVideo);

  engine::AdvertSdk* sdk_ = nullptr;
  engine::AdvertNetwork* network_ = nullptr;
  std::atomic<bool> rewardEarned_{false};
};
