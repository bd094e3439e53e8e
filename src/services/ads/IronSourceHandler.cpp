/*
 * Connects a network where the two advert kinds follow different cycles. Interstitials are loaded
 * per request and answered through OnLoaded or OnLoadFailed. The rewarded video is loaded at
 * Initialize and again after each close, so a request for it starts no load of its own.
 */
#include "services/ads/IronSourceHandler.h"

using engine::AdvertKind;

void IronSourceHandler::Awake() {
  Instance = this;
  AdvertAdapter::Awake();
}

void IronSourceHandler::OnDestroy() {
  AdvertAdapter::OnDestroy();
  if (Instance == this) Instance = nullptr;
}

void IronSourceHandler::Initialize() {
  engine::AdvertNetwork* net = network();
  if (!net) return;
  net->Initialize(appKey);
  // Only the video is loaded ahead; an interstitial waits for RequestInterstitial.
  net->Load(AdvertKind::RewardedVideo);
}

void IronSourceHandler::RequestInterstitial() { Request(AdvertKind::Interstitial, Filling::OnRequest); }

bool IronSourceHandler::IsInterstitialReady() const { return IsReady(AdvertKind::Interstitial); }

void IronSourceHandler::ShowInterstitial() { Show(AdvertKind::Interstitial); }

void IronSourceHandler::RequestRewardedVideo() { Request(AdvertKind::RewardedVideo, Filling::ByNetwork); }

void IronSourceHandler::ShowRewardedVideo() { Show(AdvertKind::RewardedVideo); }

void IronSourceHandler::OnLoaded(AdvertKind kind) {
  // Video loads are started by Initialize and OnClosed, not by a hub request, so their answers are
  // neither claimed nor failed.
  if (kind == AdvertKind::Interstitial) Claim(kind);
}

void IronSourceHandler::OnLoadFailed(AdvertKind kind) {
  if (kind == AdvertKind::Interstitial) Fail(kind);
}

void IronSourceHandler::OnClosed(AdvertKind kind) {
  // A closed interstitial needs no follow-up, as the next request loads another.
  if (kind != AdvertKind::RewardedVideo) return;
  // The next video is asked for before the closed one is settled, so loading is already under way
  // when the reward is handled.
  if (engine::AdvertNetwork* net = network()) net->Load(AdvertKind::RewardedVideo);
  EndRewardedVideo();
}

void IronSourceHandler::RequestAd(engine::AdvertKind kind) {
  if (kind == engine::AdvertKind::Interstitial) {
    RequestInterstitial();
  } else {
    RequestRewardedVideo();
  }
}

bool IronSourceHandler::IsAdReady(engine::AdvertKind kind) const {
  return kind == engine::AdvertKind::Interstitial ? IsInterstitialReady() : IsReady(kind);
}

void IronSourceHandler::ShowAd(engine::AdvertKind kind) {
  if (kind == engine::AdvertKind::Interstitial) {
    ShowInterstitial();
  } else {
    ShowRewardedVideo();
  }
}
