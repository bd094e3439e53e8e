#include "services/hub/AdvertCoordinator.h"

#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "services/ads/AdvertAdapter.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/ads/MainThread.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"

using engine::AdvertKind;

namespace {

bool IsFree(ADS slot) { return slot == ADS::NEWREQUEST || slot == ADS::NONE; }

/// The value names an advert network, whether or not this game has an adapter for it; the
/// maker's own adverts and the slot states name none.
bool IsNetwork(ADS value) { return value >= ADS::VELORA && value <= ADS::APPLOVIN; }

int ListSize(const std::optional<std::vector<ADS>>& list) {
  return list ? static_cast<int>(list->size()) : 0;
}

/// The next rotation position: one on, kept within the first backupCount entries under
/// BACKUP_ROTATIONAL (which also restarts the backup counter), wrapped within the list.
int NextRotationPreference(int& preference, ADSHOWINGTYPE type, int backupCount, int& countInGame, int listSize) {
  preference += 1;
  if (type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
    countInGame = 1;
    if (preference >= backupCount) preference = 0;
  }
  if (preference >= listSize) preference = 0;
  return preference;
}

/// The position to ask after the network at index failed. Under BACKUP_ROTATIONAL a failure
/// inside the rotating entries goes back to the first one until the backup counter says the
/// backup entry (at backupCount) is due.
int IndexAfterFailure(int index, ADSHOWINGTYPE type, int backupCount, int& countInGame, int listSize) {
  index += 1;
  if (type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
    if (index == backupCount && countInGame < backupCount) {
      index = 0;
    } else if (countInGame == backupCount) {
      index = backupCount;
    }
    countInGame = countInGame == listSize ? 1 : countInGame + 1;
  }
  if (index >= listSize) index = 0;
  return index;
}

}  // namespace

// -----------------------------------------------------------------------------------------
// Interstitials
// -----------------------------------------------------------------------------------------

void AdvertCoordinator::RequestInterstitial() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  if (base->InterstitialAdsShowingType == ADSHOWINGTYPE::NORMAL) {
    RequestInterstitial(0);
  } else {
    RequestRotationInterstitialAd();
  }
}

void AdvertCoordinator::RequestRotationInterstitialAd() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  const int index = NextRotationPreference(
      PluginManager::RotationInterstitialAdsPreference, base->InterstitialAdsShowingType,
      base->BackupRotationalInterstitialAdsCount, hub_.BackupRotationalInterstitialAdsCountInGame,
      ListSize(base->InterstitialAds));
  RequestInterstitial(index);
}

void AdvertCoordinator::RequestInterstitial(int index) { RequestInterstitialAt(index, true); }

void AdvertCoordinator::RequestInterstitialAt(int index, bool newChain) {
  if (!IsFree(hub_.LoadedAd)) return;
  if (newChain) interstitialChainFailures_ = 0;
  hub_.LoadedAd = ADS::LOADING;
  const BaseData* base = ServerDataHandler::Base();
  const int size = base ? ListSize(base->InterstitialAds) : 0;
  if (index < 0 || index >= size) {
    hub_.LoadedAd = ADS::NONE;
    return;
  }
  hub_.RequestInterstitialIndex = index;
  const ADS network = (*base->InterstitialAds)[static_cast<std::size_t>(index)];
  if (!IsNetwork(network)) {
    // A value without any network behind it (KORVANE, a state value) starts the list over;
    // at the head of the list that would repeat for ever, so the request ends there.
    hub_.LoadedAd = ADS::NEWREQUEST;
    hub_.RequestInterstitialIndex = 0;
    if (index == 0) {
      hub_.LoadedAd = ADS::NONE;
      return;
    }
    RequestInterstitialAt(0, false);
    return;
  }
  if (AdvertAdapter* adapter = AdvertAdapter::Registered(network)) return adapter->RequestAd(AdvertKind::Interstitial);
  // A listed network without an adapter here fails at once, so the chain goes on to the next
  // network instead of holding the slot at LOADING for the rest of the run.
  OnInterstitialAdFailed();
}

void AdvertCoordinator::OnInterstitialAdFailed() {
  hub_.LoadedAd = ADS::NEWREQUEST;
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  const int size = ListSize(base->InterstitialAds);
  hub_.RequestInterstitialIndex = IndexAfterFailure(hub_.RequestInterstitialIndex, base->InterstitialAdsShowingType,
                                                    base->BackupRotationalInterstitialAdsCount,
                                                    hub_.BackupRotationalInterstitialAdsCountInGame, size);
  PluginManager::RotationInterstitialAdsPreference = hub_.RequestInterstitialIndex;
  // Networks that fail inside the request itself would otherwise ask each other for ever.
  if (++interstitialChainFailures_ >= size) {
    engine::Debug::Log("No interstitial network could fill; waiting for the next request");
    return;
  }
  RequestInterstitialAt(hub_.RequestInterstitialIndex, false);
}

void AdvertCoordinator::ShowInterstialAd() {
  if (!hub_.isInternetAvailable) return;
  AdvertAdapter* adapter = IsNetwork(hub_.LoadedAd) ? AdvertAdapter::Registered(hub_.LoadedAd) : nullptr;
  if (adapter && adapter->IsAdReady(AdvertKind::Interstitial)) adapter->ShowAd(AdvertKind::Interstitial);
  if (hub_.LoadedAd != ADS::LOADING) hub_.LoadedAd = ADS::NONE;
}

void AdvertCoordinator::ShowLevelFailedInterstitialAd() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base || !base->isalterAds) {
    ShowInterstitialAfter(base ? base->AdsDelay.LevelFailedDelay : 0.0f);
    hub_.SetReachedPage(Page::LF_page);
  } else if (StaticClass::LevelFailCount % 2 == 0) {
    ShowInterstitialAfter(base->AdsDelay.LevelFailedDelay);
    engine::Debug::Log("Level Failed Ad Called");
    hub_.SetReachedPage(Page::LF_page);
  }
  StaticClass::LevelFailCount += 1;
}

void AdvertCoordinator::ShowLevelCompletedInterstitialAd() {
  const BaseData* base = ServerDataHandler::Base();
  ShowInterstitialAfter(base ? base->AdsDelay.LevelCompletedDelay : 0.0f);
  hub_.SetReachedPage(Page::LC_page);
}

void AdvertCoordinator::ShowPauseToHomeInterstitalAd() {
  const BaseData* base = ServerDataHandler::Base();
  ShowInterstitialAfter(base ? base->AdsDelay.LevelCompletedDelay : 0.0f);
  hub_.SetReachedPage(Page::Pause_To_Home);
}

void AdvertCoordinator::ShowInterstitialAfter(float delay) {
  if (!hub_.isInternetAvailable) return;
  // Named as the hub's operation, so that the hub's CancelInvoke reaches it.
  PluginManager* hub = &hub_;
  hub_.Invoke("ShowInterstialAd", delay, [hub] { hub->ShowInterstialAd(); });
}

// -----------------------------------------------------------------------------------------
// Rewarded videos
// -----------------------------------------------------------------------------------------

void AdvertCoordinator::RequestRewardedVideoAd() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  if (base->RewardedAdsShowingType == ADSHOWINGTYPE::NORMAL) {
    RequestRewardedVideoAd(0);
  } else {
    RequestRotationRewardedAd();
  }
}

void AdvertCoordinator::RequestRotationRewardedAd() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  const int index = NextRotationPreference(PluginManager::RotationRewardedAdsPreference,
                                           base->RewardedAdsShowingType, base->BackupRotationalRewardedAdsCount,
                                           hub_.BackupRotationalRewardedAdsCountInGame, ListSize(base->RewardVideoAds));
  RequestRewardedVideoAd(index);
}

void AdvertCoordinator::RequestRewardedVideoAd(int index) { RequestRewardedAt(index, true); }

void AdvertCoordinator::RequestRewardedAt(int index, bool newChain) {
  if (!hub_.isInternetAvailable) return;
  if (!IsFree(hub_.LoadedRewardedAd)) return;
  if (newChain) rewardedChainFailures_ = 0;
  hub_.LoadedRewardedAd = ADS::LOADING;
  const BaseData* base = ServerDataHandler::Base();
  const int size = base ? ListSize(base->RewardVideoAds) : 0;
  if (index < 0 || index >= size) {
    hub_.LoadedRewardedAd = ADS::NONE;
    return;
  }
  hub_.RewardedVideoAdIndex = index;
  const ADS network = (*base->RewardVideoAds)[static_cast<std::size_t>(index)];
  AdvertAdapter* adapter = IsNetwork(network) ? AdvertAdapter::Registered(network) : nullptr;
  if (adapter) return adapter->RequestAd(AdvertKind::RewardedVideo);
  // Without an adapter for the value (VUNGLE, APPLOVIN, KORVANE) it fails at once, so the
  // chain goes on to the next network instead of holding the slot at LOADING.
  OnRewardedAdFailed();
}

void AdvertCoordinator::OnRewardedAdFailed() {
  hub_.LoadedRewardedAd = ADS::NEWREQUEST;
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  const int size = ListSize(base->RewardVideoAds);
  hub_.RewardedVideoAdIndex = IndexAfterFailure(hub_.RewardedVideoAdIndex, base->RewardedAdsShowingType,
                                                base->BackupRotationalRewardedAdsCount,
                                                hub_.BackupRotationalRewardedAdsCountInGame, size);
  PluginManager::RotationRewardedAdsPreference = hub_.RewardedVideoAdIndex;
  if (++rewardedChainFailures_ >= size) {
    engine::Debug::Log("No rewarded video network could fill; waiting for the next request");
    return;
  }
  RequestRewardedAt(hub_.RewardedVideoAdIndex, false);
}

void AdvertCoordinator::ShowRewardedVideoAd(RewardType_Korvane purpose) {
  if (!hub_.isInternetAvailable) {
    Toast("Internet Not Available");
    return;
  }
  if (hub_.LoadedRewardedAd == ADS::NONE || hub_.LoadedRewardedAd == ADS::LOADING ||
      hub_.LoadedRewardedAd == ADS::NEWREQUEST) {
    Toast("Please Wait Ad Loading");
    if (BridgeManager_Korvane* router = BridgeManager_Korvane::Instance) router->OnNoRewardedVideoAdsFound();
    return;
  }
  hub_.RewardPlacement = purpose;
  const BaseData* base = ServerDataHandler::Base();
  hub_.RewardedVideoAdsCount = base ? ListSize(base->RewardVideoAds) : 0;
  if (hub_.RewardedVideoAdIndex >= hub_.RewardedVideoAdsCount || hub_.RewardedVideoAdIndex < 0) return;
  // Published after RewardPlacement, so that a finish reported on another thread reads it.
  rewardOwed_.store(true, std::memory_order_release);
  const ADS network = (*base->RewardVideoAds)[static_cast<std::size_t>(hub_.RewardedVideoAdIndex)];
  if (AdvertAdapter* adapter = IsNetwork(network) ? AdvertAdapter::Registered(network) : nullptr) {
    adapter->ShowAd(AdvertKind::RewardedVideo);
  }
  if (hub_.LoadedRewardedAd != ADS::LOADING) hub_.LoadedRewardedAd = ADS::NONE;
}

void AdvertCoordinator::OnRewardedVideoFinished() {
  if (!rewardOwed_.exchange(false, std::memory_order_acq_rel)) {
    engine::Debug::Log("Rewarded video end reported again: no second reward");
    return;
  }
  MainThread::Call([] {
    if (BridgeManager_Korvane* router = BridgeManager_Korvane::Instance) router->MainThreadOnRewardedFinished();
  });
}

void AdvertCoordinator::OnRewardVideoMiddleClosed() {
  rewardOwed_.store(false, std::memory_order_release);
  if (BridgeManager_Korvane* router = BridgeManager_Korvane::Instance) router->OnRewardVideoMiddleClosed();
}

void AdvertCoordinator::Toast(const char* englishText) {
  if (PluginManager::toastSink) PluginManager::toastSink(englishText);
}
