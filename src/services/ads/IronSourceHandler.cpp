#include "services/ads/IronSourceHandler.h"

#include "platform/ads/AdvertSdk.h"
#include "services/ads/MainThread.h"
#include "services/hub/PluginManager.h"

using engine::AdvertKind;

namespace {

template <typename Fn>
void OnGameThread(Fn fn) {
  MainThread::Call([fn] {
    if (IronSourceHandler* ironSource = IronSourceHandler::Instance) fn(*ironSource);
  });
}

}  // namespace

void IronSourceHandler::Awake() {
  Instance = this;
  sdk_ = engine::AdvertSdk::current();
  if (!sdk_) return;
  network_ = &sdk_->Network(kNetworkName);
  engine::AdvertEvents events;
  events.loaded = [](AdvertKind kind) {
    if (kind == AdvertKind::Interstitial) OnGameThread([](IronSourceHandler& a) { a.OnInterstitialLoaded(); });
  };
  events.loadFailed = [](AdvertKind kind, const std::string&) {
    if (kind == AdvertKind::Interstitial) OnGameThread([](IronSourceHandler& a) { a.OnInterstitialFailed(); });
  };
  events.rewarded = [this] { isRewardAvailable.store(true); };
  events.closed = [](AdvertKind kind) {
    if (kind == AdvertKind::RewardedVideo) OnGameThread([](IronSourceHandler& a) { a.OnRewardedClosed(); });
  };
  network_->SetEvents(std::move(events));
}

void IronSourceHandler::OnDestroy() {
  if (engine::AdvertNetwork* net = network()) net->SetEvents({});
  if (Instance == this) Instance = nullptr;
}

engine::AdvertNetwork* IronSourceHandler::network() const {
  return sdk_ && engine::AdvertSdk::current() == sdk_ ? network_ : nullptr;
}

void IronSourceHandler::Initialize() {
  engine::AdvertNetwork* net = network();
  if (!net) return;
  net->Initialize(appKey);
  net->Load(AdvertKind::RewardedVideo);
}

void IronSourceHandler::RequestInterstitial() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  engine::AdvertNetwork* net = network();
  if (!net) {
    hub->OnInterstitialAdFailed();
    return;
  }
  if (net->IsReady(AdvertKind::Interstitial)) {
    hub->LoadedAd = ADS::IRONSOURCE;
    return;
  }
  net->Load(AdvertKind::Interstitial);
}

bool IronSourceHandler::IsInterstitialReady() const {
  engine::AdvertNetwork* net = network();
  return net && net->IsReady(AdvertKind::Interstitial);
}

void IronSourceHandler::ShowInterstitial() {
  if (engine::AdvertNetwork* net = network()) net->Show(AdvertKind::Interstitial);
}

void IronSourceHandler::RequestRewardedVideo() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  engine::AdvertNetwork* net = network();
  if (net && net->IsReady(AdvertKind::RewardedVideo)) {
    hub->LoadedRewardedAd = ADS::IRONSOURCE;
    return;
  }
  if (net) net->Load(AdvertKind::RewardedVideo);
  hub->OnRewardedAdFailed();
}

void IronSourceHandler::ShowRewardedVideo() {
  engine::AdvertNetwork* net = network();
  if (!net) return;
  isRewardAvailable.store(false);
  net->Show(AdvertKind::RewardedVideo);
}

void IronSourceHandler::OnInterstitialLoaded() {
  if (PluginManager* hub = PluginManager::Instance) hub->LoadedAd = ADS::IRONSOURCE;
}

void IronSourceHandler::OnInterstitialFailed() {
  if (PluginManager* hub = PluginManager::Instance) hub->OnInterstitialAdFailed();
}

void IronSourceHandler::OnRewardedClosed() {
  if (engine::AdvertNetwork* net = network()) net->Load(AdvertKind::RewardedVideo);
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  if (isRewardAvailable.exchange(false)) {
    hub->OnRewardedVideoFinished();
  } else {
    hub->OnRewardVideoMiddleClosed();
  }
}
