#include "services/ads/FacebookAdsHandler.h"

#include "platform/ads/AdvertSdk.h"
#include "services/ads/MainThread.h"
#include "services/hub/PluginManager.h"

using engine::AdvertKind;

namespace {

template <typename Fn>
void OnGameThread(Fn fn) {
  MainThread::Call([fn] {
    if (FacebookAdsHandler* facebook = FacebookAdsHandler::Instance) fn(*facebook);
  });
}

}  // namespace

void FacebookAdsHandler::Awake() {
  Instance = this;
  sdk_ = engine::AdvertSdk::current();
  if (!sdk_) return;
  network_ = &sdk_->Network(kNetworkName);
  engine::AdvertEvents events;
  events.loaded = [](AdvertKind kind) {
    const bool rewarded = kind == AdvertKind::RewardedVideo;
    OnGameThread([rewarded](FacebookAdsHandler& a) { a.OnLoaded(rewarded); });
  };
  events.loadFailed = [](AdvertKind kind, const std::string&) {
    const bool rewarded = kind == AdvertKind::RewardedVideo;
    OnGameThread([rewarded](FacebookAdsHandler& a) { a.OnFailed(rewarded); });
  };
  events.rewarded = [this] { rewardEarned_.store(true); };
  events.closed = [](AdvertKind kind) {
    const bool rewarded = kind == AdvertKind::RewardedVideo;
    OnGameThread([rewarded](FacebookAdsHandler& a) { a.OnClosed(rewarded); });
  };
  network_->SetEvents(std::move(events));
}

void FacebookAdsHandler::OnDestroy() {
  if (engine::AdvertNetwork* net = network()) net->SetEvents({});
  if (Instance == this) Instance = nullptr;
}

engine::AdvertNetwork* FacebookAdsHandler::network() const {
  return sdk_ && engine::AdvertSdk::current() == sdk_ ? network_ : nullptr;
}

void FacebookAdsHandler::Initialize() {
  if (engine::AdvertNetwork* net = network()) net->Initialize(placementId);
}

void FacebookAdsHandler::RequestInterstitial() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub || !hub->isInternetAvailable) return;
  if (isLoadedInterstitial) {
    hub->LoadedAd = ADS::FACEBOOK;
    return;
  }
  engine::AdvertNetwork* net = network();
  if (!net) {
    hub->OnInterstitialAdFailed();
    return;
  }
  net->Load(AdvertKind::Interstitial);
}

void FacebookAdsHandler::ShowInterstitial() {
  isLoadedInterstitial = false;
  if (engine::AdvertNetwork* net = network()) net->Show(AdvertKind::Interstitial);
}

void FacebookAdsHandler::RequestRewardedVideo() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  engine::AdvertNetwork* net = network();
  if (!net) {
    hub->OnRewardedAdFailed();
    return;
  }
  if (net->IsReady(AdvertKind::RewardedVideo)) {
    hub->LoadedRewardedAd = ADS::FACEBOOK;
    return;
  }
  net->Load(AdvertKind::RewardedVideo);
}

void FacebookAdsHandler::ShowRewardedVideo() {
  engine::AdvertNetwork* net = network();
  if (!net) return;
  rewardEarned_.store(false);
  net->Show(AdvertKind::RewardedVideo);
}

void FacebookAdsHandler::OnLoaded(bool rewardedVideo) {
  PluginManager* hub = PluginManager::Instance;
  if (rewardedVideo) {
    if (hub) hub->LoadedRewardedAd = ADS::FACEBOOK;
    return;
  }
  isLoadedInterstitial = true;
  if (hub) hub->LoadedAd = ADS::FACEBOOK;
}

void FacebookAdsHandler::OnFailed(bool rewardedVideo) {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  rewardedVideo ? hub->OnRewardedAdFailed() : hub->OnInterstitialAdFailed();
}

void FacebookAdsHandler::OnClosed(bool rewardedVideo) {
  if (!rewardedVideo) {
    isLoadedInterstitial = false;
    return;
  }
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  if (rewardEarned_.exchange(false)) {
    hub->OnRewardedVideoFinished();
  } else {
    hub->OnRewardVideoMiddleClosed();
  }
}
