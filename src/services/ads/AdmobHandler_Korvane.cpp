#include "services/ads/AdmobHandler_Korvane.h"

#include "platform/ads/AdvertSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/ads/MainThread.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"

namespace {

using engine::AdvertKind;

constexpr int kStartScene = 0;
constexpr int kBaseScene = 1;

int ActiveSceneIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }

const BaseData* Base() {
  const ServerDataHandler* holder = ServerDataHandler::Instance;
  return holder && holder->BaseData ? &*holder->BaseData : nullptr;
}

/// Runs fn on the current adapter on the game thread.
template <typename Fn>
void OnGameThread(Fn fn) {
  MainThread::Call([fn] {
    if (AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance) fn(*admob);
  });
}

}  // namespace

void AdmobHandler_Korvane::Awake() {
  Instance = this;
  sdk_ = engine::AdvertSdk::current();
  if (!sdk_) return;
  network_ = &sdk_->Network(kNetworkName);
  engine::AdvertEvents events;
  events.loaded = [](AdvertKind kind) {
    OnGameThread([kind](AdmobHandler_Korvane& a) {
      kind == AdvertKind::Interstitial ? a.OnInterstitialLoaded() : a.OnRewardedLoaded();
    });
  };
  events.loadFailed = [](AdvertKind kind, const std::string&) {
    OnGameThread([kind](AdmobHandler_Korvane& a) {
      kind == AdvertKind::Interstitial ? a.OnInterstitialFailed() : a.OnRewardedFailed();
    });
  };
  events.closed = [](AdvertKind kind) {
    OnGameThread([kind](AdmobHandler_Korvane& a) {
      kind == AdvertKind::Interstitial ? a.OnInterstitialClosed() : a.OnRewardedClosed();
    });
  };
  events.rewarded = [this] {
    rewardEarned_.store(true);
    if (PluginManager* hub = PluginManager::Instance) hub->OnRewardedVideoFinished();
  };
  network_->SetEvents(std::move(events));
}

void AdmobHandler_Korvane::OnDestroy() {
  if (engine::AdvertNetwork* net = network()) net->SetEvents({});
  if (Instance == this) Instance = nullptr;
}

engine::AdvertNetwork* AdmobHandler_Korvane::network() const {
  return sdk_ && engine::AdvertSdk::current() == sdk_ ? network_ : nullptr;
}

void AdmobHandler_Korvane::Initialize() {
  if (engine::AdvertNetwork* net = network()) net->Initialize(appId);
  const BaseData* base = Base();
  if (base && base->MenuAds && !base->MenuAds->empty() && base->MenuAds->front() == ADS::ADMOB) {
    RequestInterstitial(RequestPage::Menu_Page);
  }
}

void AdmobHandler_Korvane::RequestInterstitial(RequestPage page) {
  PluginManager* hub = PluginManager::Instance;
  if (!hub || !hub->isInternetAvailable) return;
  engine::AdvertNetwork* net = network();
  if (page == RequestPage::Menu_Page) {
    if (net && !net->IsReady(AdvertKind::Interstitial)) net->Load(AdvertKind::Interstitial);
    return;
  }
  const BaseData* base = Base();
  const float delay = base ? base->AdsDelay.AdToAdDelay : 0.0f;
  if (!(hub->lastShown > delay)) {
    engine::Debug::Log("Admob Request Still In Delay Time");
    hub->LoadedAd = ADS::NEWREQUEST;
    hub->OnInterstitialAdFailed();
    return;
  }
  if (!net) {
    hub->OnInterstitialAdFailed();
    return;
  }
  if (net->IsReady(AdvertKind::Interstitial)) {
    hub->LoadedAd = ADS::ADMOB;
    return;
  }
  net->Load(AdvertKind::Interstitial);
}

bool AdmobHandler_Korvane::IsInterstitialLoaded() const {
  engine::AdvertNetwork* net = network();
  return net && net->IsReady(AdvertKind::Interstitial);
}

void AdmobHandler_Korvane::ShowInterstitial() {
  if (engine::AdvertNetwork* net = network()) net->Show(AdvertKind::Interstitial);
}

void AdmobHandler_Korvane::RequestRewardedVideo() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  engine::AdvertNetwork* net = network();
  if (!net) {
    hub->OnRewardedAdFailed();
    return;
  }
  if (net->IsReady(AdvertKind::RewardedVideo)) {
    hub->LoadedRewardedAd = ADS::ADMOB;
    return;
  }
  net->Load(AdvertKind::RewardedVideo);
}

void AdmobHandler_Korvane::ShowRewardedVideo() {
  engine::AdvertNetwork* net = network();
  if (!net) return;
  rewardEarned_.store(false);
  net->Show(AdvertKind::RewardedVideo);
}

void AdmobHandler_Korvane::ShowMiniBannerView() {
  const PluginManager* hub = PluginManager::Instance;
  const BaseData* base = Base();
  if (!hub || !hub->isInternetAvailable || !base || !base->isMiniBannerAdAvailable) return;
  if (engine::AdvertNetwork* net = network()) net->ShowBanner();
}

void AdmobHandler_Korvane::HideMiniBannerView() {
  if (engine::AdvertNetwork* net = network()) net->HideBanner();
}

void AdmobHandler_Korvane::OnInterstitialLoaded() {
  if (ActiveSceneIndex() == kStartScene) {
    isInitialized = true;
    initialized_();
  }
  if (PluginManager* hub = PluginManager::Instance) {
    hub->lastShown = 0.0f;
    hub->LoadedAd = ADS::ADMOB;
  }
}

void AdmobHandler_Korvane::OnInterstitialFailed() {
  if (ActiveSceneIndex() == kStartScene) {
    isInitialized = true;
    initialized_();
    return;
  }
  if (PluginManager* hub = PluginManager::Instance) hub->OnInterstitialAdFailed();
}

void AdmobHandler_Korvane::OnInterstitialClosed() {
  if (ActiveSceneIndex() == kBaseScene) interstitialClosedInBaseScene_();
}

void AdmobHandler_Korvane::OnRewardedLoaded() {
  if (PluginManager* hub = PluginManager::Instance) hub->LoadedRewardedAd = ADS::ADMOB;
}

void AdmobHandler_Korvane::OnRewardedFailed() {
  if (PluginManager* hub = PluginManager::Instance) hub->OnRewardedAdFailed();
}

void AdmobHandler_Korvane::OnRewardedClosed() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  // Only the video just shown leaves the slot; a request made since keeps its state.
  engine::AdvertNetwork* net = network();
  if (hub->LoadedRewardedAd == ADS::ADMOB && !(net && net->IsReady(AdvertKind::RewardedVideo))) {
    hub->LoadedRewardedAd = ADS::NONE;
  }
  hub->RequestRewardedVideoAd();
  if (!rewardEarned_.exchange(false)) hub->OnRewardVideoMiddleClosed();
}
