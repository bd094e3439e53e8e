#pragma once

#include <string>

#include "platform/core/Signal.h"
#include "services/ads/AdvertAdapter.h"

/// The AdMob adapter: interstitials for the menu (start-up) and game pages, rewarded videos
/// and the small banner. One per app run, in the start scene; reachable through Instance.
/// Every network answer is handled on the game thread; the end of a watched video goes to
/// the hub from the network's thread.
class AdmobHandler_Korvane : public AdvertAdapter {
 public:
  enum class RequestPage : int {
    Menu_Page = 0,
    Game_Page = 1,
  };

  static inline AdmobHandler_Korvane* Instance = nullptr;
  static constexpr const char* kNetworkName = "admob";

  AdmobHandler_Korvane() : AdvertAdapter(kNetworkName, ADS::ADMOB, Payment::OnReward) {}

  /// The game's application identifier at the network (configuration).
  std::string appId = "tambrel-admob-app";
  /// Set when the first interstitial loaded or failed in the start scene.
  bool isInitialized = false;

  /// Starts the network; when the start-up advert is AdMob's, asks for the menu interstitial.
  void Initialize();
  /// Nothing while offline. Menu_Page: loads when none is loaded. Game_Page: only when more
  /// than AdToAdDelay seconds passed since the last interstitial loaded, else the hub's
  /// failure step runs; a loaded one fills the slot at once.
  void RequestInterstitial(RequestPage page);
  bool IsInterstitialLoaded() const;
  void ShowInterstitial();
  void RequestRewardedVideo();
  void ShowRewardedVideo();

  // The hub's rotation reaches the operations above through these.
  void RequestAd(engine::AdvertKind kind) override;
  bool IsAdReady(engine::AdvertKind kind) const override;
  void ShowAd(engine::AdvertKind kind) override;

  /// The small banner, when online and small banners are enabled; made on first use.
  void ShowMiniBannerView();
  void HideMiniBannerView();

  /// Raised when the adapter marks itself initialised in the start scene; start-up continues
  /// from there (the hub's OnAdmobInitialized).
  engine::Signal<>& initialized() { return initialized_; }
  /// Raised when an interstitial closes in "BaseScene"; the start-up advert page then loads
  /// the main scene.
  engine::Signal<>& interstitialClosedInBaseScene() { return interstitialClosedInBaseScene_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnLoaded(engine::AdvertKind kind) override;
  void OnLoadFailed(engine::AdvertKind kind) override;
  void OnClosed(engine::AdvertKind kind) override;

 private:
  /// The start scene's first interstitial answer, loaded or not, marks the adapter initialised.
  void MarkInitialized();

  engine::Signal<> initialized_;
  engine::Signal<> interstitialClosedInBaseScene_;
};
