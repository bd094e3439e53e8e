/*
 * Connects one advert network to the hub's rotation, with the two advert kinds handled
 * differently. Interstitials are tracked by isLoadedInterstitial, which a finished load sets and a
 * show or close clears. Rewarded videos go through the base adapter's Request, Show and
 * EndRewardedVideo.
 */
#include "services/ads/FacebookAdsHandler.h"

#include "services/hub/PluginManager.h"

using engine::AdvertKind;

void FacebookAdsHandler::Awake() {
  Instance = this;
  AdvertAdapter::Awake();
}

void FacebookAdsHandler::OnDestroy() {
  // The base tears down first, while Instance still points here, in the reverse order of Awake.
  AdvertAdapter::OnDestroy();
  if (Instance == this) Instance = nullptr;
}

void FacebookAdsHandler::Initialize() {
  if (engine::AdvertNetwork* net = network()) net->Initialize(placementId);
}

void FacebookAdsHandler::RequestInterstitial() {
  PluginManager* hub = PluginManager::Instance;
  // Offline, the request ends without Claim or Fail.
  if (!hub || !hub->isInternetAvailable) return;
  // An interstitial from an earlier request is still waiting, so it is claimed at once instead of
  // loading a second one.
  if (isLoadedInterstitial) {
    Claim(AdvertKind::Interstitial);
    return;
  }
  engine::AdvertNetwork* net = network();
  // Without a network no load answer can come, so the failure is reported here just as
  // OnLoadFailed would.
  if (!net) {
    Fail(AdvertKind::Interstitial);
    return;
  }
  net->Load(AdvertKind::Interstitial);
}

void FacebookAdsHandler::ShowInterstitial() {
  // Cleared before showing, so the next request loads afresh even if no close event follows.
  isLoadedInterstitial = false;
  Show(AdvertKind::Interstitial);
}

void FacebookAdsHandler::RequestRewardedVideo() { Request(AdvertKind::RewardedVideo, Filling::OnRequest); }

void FacebookAdsHandler::ShowRewardedVideo() { Show(AdvertKind::RewardedVideo); }

void FacebookAdsHandler::OnLoaded(AdvertKind kind) {
  if (kind == AdvertKind::Interstitial) isLoadedInterstitial = true;
  Claim(kind);
}

void FacebookAdsHandler::OnLoadFailed(AdvertKind kind) { Fail(kind); }

void FacebookAdsHandler::OnClosed(AdvertKind kind) {
  if (kind == AdvertKind::Interstitial) {
    isLoadedInterstitial = false;
    return;
  }
  EndRewardedVideo();
}

void FacebookAdsHandler::RequestAd(engine::AdvertKind kind) {
  if (kind == engine::AdvertKind::Interstitial) {
    RequestInterstitial();
  } else {
    RequestRewardedVideo();
  }
}

bool FacebookAdsHandler::IsAdReady(engine::AdvertKind kind) const {
  return kind == engine::AdvertKind::Interstitial ? isLoadedInterstitial : IsReady(kind);
}

void FacebookAdsHandler::ShowAd(engine::AdvertKind kind) {
  if (kind == engine::AdvertKind::Interstitial) {
    ShowInterstitial();
  } else {
    ShowRewardedVideo();
  }
}
