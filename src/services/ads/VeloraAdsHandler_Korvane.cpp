/*
 * Connects a network whose two advert kinds are both kept loaded ahead of need. Initialize loads
 * one of each, requests only look at what is there, and OnClosed loads a replacement for whichever
 * kind was just used. The hub's generic RequestAd, IsAdReady and ShowAd pick the matching
 * operation by kind.
 */
#include "services/ads/VeloraAdsHandler_Korvane.h"

using engine::AdvertKind;

void VeloraAdsHandler_Korvane::Awake() {
  Instance = this;
  AdvertAdapter::Awake();
}

void VeloraAdsHandler_Korvane::OnDestroy() {
  AdvertAdapter::OnDestroy();
  if (Instance == this) Instance = nullptr;
}

void VeloraAdsHandler_Korvane::Initialize() {
  engine::AdvertNetwork* net = network();
  // With no network there is nothing to start, and the adapter stays idle without reporting a
  // failure.
  if (!net) return;
  net->Initialize(gameId);
  // Both kinds must be loaded here, because a request does not start a load and would otherwise
  // find nothing ready.
  net->Load(AdvertKind::Interstitial);
  net->Load(AdvertKind::RewardedVideo);
}

// The network fills its placements in the background; a request that finds none ready has
// failed already.
void VeloraAdsHandler_Korvane::RequestInterstitial() { Request(AdvertKind::Interstitial, Filling::ByNetwork); }

bool VeloraAdsHandler_Korvane::IsInterstitialReady() const { return IsReady(AdvertKind::Interstitial); }

void VeloraAdsHandler_Korvane::ShowInterstitial() { Show(AdvertKind::Interstitial); }

void VeloraAdsHandler_Korvane::RequestRewardedVideo() { Request(AdvertKind::RewardedVideo, Filling::ByNetwork); }

bool VeloraAdsHandler_Korvane::IsRewardedVideoReady() const { return IsReady(AdvertKind::RewardedVideo); }

void VeloraAdsHandler_Korvane::ShowRewardedVideo() { Show(AdvertKind::RewardedVideo); }

void VeloraAdsHandler_Korvane::OnClosed(AdvertKind kind) {
  // Reloads the same kind that closed, so the next request has a chance of finding it ready. For a
  // video this comes before EndRewardedVideo.
  if (engine::AdvertNetwork* net = network()) net->Load(kind);
  // Only a rewarded video has an outcome to settle; an interstitial is finished once its
  // replacement is requested.
  if (kind == AdvertKind::RewardedVideo) EndRewardedVideo();
}

void VeloraAdsHandler_Korvane::RequestAd(engine::AdvertKind kind) {
  if (kind == engine::AdvertKind::Interstitial) {
    RequestInterstitial();
  } else {
    RequestRewardedVideo();
  }
}

bool VeloraAdsHandler_Korvane::IsAdReady(engine::AdvertKind kind) const {
  return kind == engine::AdvertKind::Interstitial ? IsInterstitialReady() : IsRewardedVideoReady();
}

void VeloraAdsHandler_Korvane::ShowAd(engine::AdvertKind kind) {
  if (kind == engine::AdvertKind::Interstitial) {
    ShowInterstitial();
  } else {
    ShowRewardedVideo();
  }
}
