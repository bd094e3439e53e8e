#include "services/ads/VeloraAdsHandler_Korvane.h"

#include "platform/ads/AdvertSdk.h"
#include "services/ads/MainThread.h"
#include "services/hub/PluginManager.h"

using engine::AdvertKind;

void VeloraAdsHandler_Korvane::Awake() {
  Instance = this;
  sdk_ = engine::AdvertSdk::current();
  if (!sdk_) return;
  network_ = &sdk_->Network(kNetworkName);
  engine::AdvertEvents events;
  events.rewarded = [this] {
    rewardEarned_.store(true);
    if (PluginManager* hub = PluginManager::Instance) hub->OnRewardedVideoFinished();
  };
  events.closed = [](AdvertKind kind) {
    MainThread::Call([kind] {
      if (VeloraAdsHandler_Korvane* velora = Instance) velora->OnClosed(kind == AdvertKind::RewardedVideo);
    });
  };
  network_->SetEvents(std::move(events));
}

void VeloraAdsHandler_Korvane::OnDestroy() {
  if (engine::AdvertNetwork* net = network()) net->SetEvents({});
  if (Instance == this) Instance = nullptr;
}

engine::AdvertNetwork* VeloraAdsHandler_Korvane::network() const {
  return sdk_ && engine::AdvertSdk::current() == sdk_ ? network_ : nullptr;
}

void VeloraAdsHandler_Korvane::Initialize() {
  engine::AdvertNetwork* net = network();
  if (!net) return;
  net->Initialize(gameId);
  net->Load(AdvertKind::Interstitial);
  net->Load(AdvertKind::RewardedVideo);
}

void VeloraAdsHandler_Korvane::RequestInterstitial() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  if (IsInterstitialReady()) {
    hub->LoadedAd = ADS::VELORA;
    return;
  }
  // The network fills its placement in the background; this request has failed already.
  if (engine::AdvertNetwork* net = network()) net->Load(AdvertKind::Interstitial);
  hub->OnInterstitialAdFailed();
}

bool VeloraAdsHandler_Korvane::IsInterstitialReady() const {
  engine::AdvertNetwork* net = network();
  return net && net->IsReady(AdvertKind::Interstitial);
}

void VeloraAdsHandler_Korvane::ShowInterstitial() {
  if (engine::AdvertNetwork* net = network()) net->Show(AdvertKind::Interstitial);
}

void VeloraAdsHandler_Korvane::RequestRewardedVideo() {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  if (IsRewardedVideoReady()) {
    hub->LoadedRewardedAd = ADS::VELORA;
    return;
  }
  if (engine::AdvertNetwork* net = network()) net->Load(AdvertKind::RewardedVideo);
  hub->OnRewardedAdFailed();
}

bool VeloraAdsHandler_Korvane::IsRewardedVideoReady() const {
  engine::AdvertNetwork* net = network();
  return net && net->IsReady(AdvertKind::RewardedVideo);
}

void VeloraAdsHandler_Korvane::ShowRewardedVideo() {
  engine::AdvertNetwork* net = network();
  if (!net) return;
  rewardEarned_.store(false);
  net->Show(AdvertKind::RewardedVideo);
}

void VeloraAdsHandler_Korvane::OnClosed(bool rewardedVideo) {
  engine::AdvertNetwork* net = network();
  if (!rewardedVideo) {
    if (net) net->Load(AdvertKind::Interstitial);
    return;
  }
  if (net) net->Load(AdvertKind::RewardedVideo);
  if (!rewardEarned_.exchange(false)) {
    if (PluginManager* hub = PluginManager::Instance) hub->OnRewardVideoMiddleClosed();
  }
}
