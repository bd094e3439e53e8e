#pragma once

#include <atomic>
#include <string>

#include "platform/core/Component.h"

namespace engine {
class AdvertNetwork;
class AdvertSdk;
}  // namespace engine

/// The ironSource adapter. Interstitials load on request; the network keeps a rewarded video
/// loaded by itself, so a rewarded request only checks availability and runs the hub's
/// failure step at once when none is there. The video's reward is paid when it closes after
/// the reward event. One per app run, in the start scene; reachable through Instance.
class IronSourceHandler : public engine::Component {
 public:
  static inline IronSourceHandler* Instance = nullptr;
  static constexpr const char* kNetworkName = "ironsource";

  /// The game's application key at the network (configuration).
  std::string appKey = "tambrel-ironsource-key";
  /// Set by the reward event of the video being shown, taken by its close.
  std::atomic<bool> isRewardAvailable{false};

  /// Starts the network with its two units, rewarded video and interstitial.
  void Initialize();
  void RequestInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  void RequestRewardedVideo();
  void ShowRewardedVideo();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AdvertNetwork* network() const;
  void OnInterstitialLoaded();
  void OnInterstitialFailed();
  void OnRewardedClosed();

  engine::AdvertSdk* sdk_ = nullptr;
  engine::AdvertNetwork* network_ = nullptr;
};
