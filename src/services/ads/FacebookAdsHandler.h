#pragma once

#include <string>

#include "services/ads/AdvertAdapter.h"

/// The Audience Network adapter. Interstitials are asked for only online; a closed
/// interstitial is gone and the next request loads a fresh one. A rewarded video pays when it
/// closes after being watched to its end; closed early it pays nothing. One per app run, in
/// the start scene; reachable through Instance.
class FacebookAdsHandler : public AdvertAdapter {
 public:
  static inline FacebookAdsHandler* Instance = nullptr;
  static constexpr const char* kNetworkName = "facebook";

  FacebookAdsHandler() : AdvertAdapter(kNetworkName, ADS::FACEBOOK, Payment::OnClose) {}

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

  // The hub's rotation reaches the operations above through these.
  void RequestAd(engine::AdvertKind kind) override;
  bool IsAdReady(engine::AdvertKind kind) const override;
  void ShowAd(engine::AdvertKind kind) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnLoaded(engine::AdvertKind kind) override;
  void OnLoadFailed(engine::AdvertKind kind) override;
  void OnClosed(engine::AdvertKind kind) override;
};
