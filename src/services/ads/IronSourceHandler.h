#pragma once

#include <atomic>
#include <string>

#include "services/ads/AdvertAdapter.h"

/// The ironSource adapter. Interstitials load on request; the network keeps a rewarded video
/// loaded by itself, so a rewarded request only checks availability and runs the hub's
/// failure step at once when none is there. The video's reward is paid when it closes after
/// the reward event. One per app run, in the start scene; reachable through Instance.
class IronSourceHandler : public AdvertAdapter {
 public:
  static inline IronSourceHandler* Instance = nullptr;
  static constexpr const char* kNetworkName = "ironsource";

  IronSourceHandler() : AdvertAdapter(kNetworkName, ADS::IRONSOURCE, Payment::OnClose) {}

  /// The game's application key at the network (configuration).
  std::string appKey = "tambrel-ironsource-key";
  /// The adapter's reward flag: set by the reward event of the video being shown, taken by
  /// its close.
  std::atomic<bool>& isRewardAvailable = rewardEarned_;

  /// Starts the network with its two units, rewarded video and interstitial.
  void Initialize();
  void RequestInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  void RequestRewardedVideo();
  void ShowRewardedVideo();

  // The hub's rotation reaches the operations above through these.
  void RequestAd(engine::AdvertKind kind) override;
  bool IsAdReady(engine::AdvertKind kind) const override;
  void ShowAd(engine::AdvertKind kind) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  /// Only interstitial answers count; the network refills its video by itself.
  void OnLoaded(engine::AdvertKind kind) override;
  void OnLoadFailed(engine::AdvertKind kind) override;
  void OnClosed(engine::AdvertKind kind) override;
};
