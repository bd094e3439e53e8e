/*
 * Puts AdMob's own rules on top of AdvertAdapter: when to ask for an advert, and what the
 * network's answers mean. The active scene matters for interstitials: in the start scene an answer
 * completes start-up, and in the base scene a close raises a signal. Otherwise answers fill the
 * hub's slot or run its failure step. The RequestAd, IsAdReady and ShowAd overrides lead the hub
 * to the same operations.
 */
#include "services/ads/AdmobHandler_Korvane.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"

namespace {

using engine::AdvertKind;

// Build indices, so they must match the order of the scenes in the build.
constexpr int kStartScene = 0;
constexpr int kBaseScene = 1;

int ActiveSceneIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }

}  // namespace

void AdmobHandler_Korvane::Awake() {
  Instance = this;
  AdvertAdapter::Awake();
}

void AdmobHandler_Korvane::OnDestroy() {
  AdvertAdapter::OnDestroy();
  // An older adapter that is destroyed late must not clear a newer one's Instance.
  if (Instance == this) Instance = nullptr;
}

void AdmobHandler_Korvane::Initialize() {
  if (engine::AdvertNetwork* net = network()) net->Initialize(appId);
  const BaseData* base = ServerDataHandler::Base();
  // Just the first entry counts: with ADMOB in second place nothing is requested here.
  if (base && base->MenuAds && !base->MenuAds->empty() && base->MenuAds->front() == ADS::ADMOB) {
    RequestInterstitial(RequestPage::Menu_Page);
  }
}

void AdmobHandler_Korvane::RequestInterstitial(RequestPage page) {
  PluginManager* hub = PluginManager::Instance;
  if (!hub || !hub->isInternetAvailable) return;
  // The start-up request skips the delay check and leaves the hub's slot alone; OnLoaded fills it
  // later.
  if (page == RequestPage::Menu_Page) {
    engine::AdvertNetwork* net = network();
    if (net && !net->IsReady(AdvertKind::Interstitial)) net->Load(AdvertKind::Interstitial);
    return;
  }
  const BaseData* base = ServerDataHandler::Base();
  const float delay = base ? base->AdsDelay.AdToAdDelay : 0.0f;
  // With a delay of 30, a lastShown of 30 is still refused and 30.5 passes. Without configuration
  // the delay is 0.
  if (!(hub->lastShown > delay)) {
    engine::Debug::Log("Admob Request Still In Delay Time");
    // Set before the failure step, so that step already finds NEWREQUEST in the slot.
    hub->LoadedAd = ADS::NEWREQUEST;
    hub->OnInterstitialAdFailed();
    return;
  }
  Request(AdvertKind::Interstitial, Filling::OnRequest);
}

bool AdmobHandler_Korvane::IsInterstitialLoaded() const { return IsReady(AdvertKind::Interstitial); }

void AdmobHandler_Korvane::ShowInterstitial() { Show(AdvertKind::Interstitial); }

// Has no online or delay check of its own, unlike the interstitial request.
void AdmobHandler_Korvane::RequestRewardedVideo() { Request(AdvertKind::RewardedVideo, Filling::OnRequest); }

void AdmobHandler_Korvane::ShowRewardedVideo() { Show(AdvertKind::RewardedVideo); }

void AdmobHandler_Korvane::ShowMiniBannerView() {
  const PluginManager* hub = PluginManager::Instance;
  const BaseData* base = ServerDataHandler::Base();
  if (!hub || !hub->isInternetAvailable || !base || !base->isMiniBannerAdAvailable) return;
  if (engine::AdvertNetwork* net = network()) net->ShowBanner();
}

// Hides without the conditions for showing, so a banner can still be taken down after going
// offline.
void AdmobHandler_Korvane::HideMiniBannerView() {
  if (engine::AdvertNetwork* net = network()) net->HideBanner();
}

void AdmobHandler_Korvane::MarkInitialized() {
  // Set before the signal, so listeners already see the adapter as initialised.
  isInitialized = true;
  initialized_();
}

void AdmobHandler_Korvane::OnLoaded(AdvertKind kind) {
  if (kind == AdvertKind::Interstitial) {
    if (ActiveSceneIndex() == kStartScene) MarkInitialized();
    // Restarts the wait that game-page requests are measured against.
    if (PluginManager* hub = PluginManager::Instance) hub->lastShown = 0.0f;
  }
  // In the start scene the listeners of initialized() have already run when the slot is filled.
  Claim(kind);
}

void AdmobHandler_Korvane::OnLoadFailed(AdvertKind kind) {
  // A failure also counts as an answer here, so start-up goes on without an advert and the hub's
  // failure step is skipped.
  if (kind == AdvertKind::Interstitial && ActiveSceneIndex() == kStartScene) {
    MarkInitialized();
    return;
  }
  Fail(kind);
}

void AdmobHandler_Korvane::OnClosed(AdvertKind kind) {
  if (kind == AdvertKind::Interstitial) {
    if (ActiveSceneIndex() == kBaseScene) interstitialClosedInBaseScene_();
    return;
  }
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  // Only the video just shown leaves the slot; a request made since keeps its state.
  if (hub->LoadedRewardedAd == ADS::ADMOB && !IsReady(AdvertKind::RewardedVideo)) hub->LoadedRewardedAd = ADS::NONE;
  hub->RequestRewardedVideoAd();
  // Payment is OnReward, so the hub was already told of an earned reward; this call reports just a
  // close without one.
  EndRewardedVideo();
}

void AdmobHandler_Korvane::RequestAd(engine::AdvertKind kind) {
  if (kind == engine::AdvertKind::Interstitial) {
    // The hub's rotation asks as a game page, so the delay applies to it.
    RequestInterstitial(RequestPage::Game_Page);
  } else {
    RequestRewardedVideo();
  }
}

bool AdmobHandler_Korvane::IsAdReady(engine::AdvertKind kind) const {
  return kind == engine::AdvertKind::Interstitial ? IsInterstitialLoaded() : IsReady(kind);
}

void AdmobHandler_Korvane::ShowAd(engine::AdvertKind kind) {
  if (kind == engine::AdvertKind::Interstitial) {
    ShowInterstitial();
  } else {
    ShowRewardedVideo();
  }
}
