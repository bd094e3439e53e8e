#include "services/hub/PluginManager.h"

#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "services/ads/AdmobHandler_Korvane.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/ads/FacebookAdsHandler.h"
#include "services/ads/IronSourceHandler.h"
#include "services/ads/MainThread.h"
#include "services/ads/VeloraAdsHandler_Korvane.h"
#include "services/analytics/AnalyticsHandler_Korvane.h"
#include "services/config/ServerDataHandler.h"
#include "services/native/HubToast.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "social/playgames/GooglePlayGamesHandler.h"
#include "platform/playgames/PlayGamesClient.h"
#include "state/StaticClass.h"

namespace {

bool IsFree(ADS slot) { return slot == ADS::NEWREQUEST || slot == ADS::NONE; }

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
// Shared instance
// -----------------------------------------------------------------------------------------

void PluginManager::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  engine::Debug::Log("Persistent data path: " + engine::Device::persistentDataPath());
}

void PluginManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// -----------------------------------------------------------------------------------------
// Connectivity and pacing
// -----------------------------------------------------------------------------------------

void PluginManager::Update() { lastShown += engine::Time::deltaTime(); }

// -----------------------------------------------------------------------------------------
// Advert requests
// -----------------------------------------------------------------------------------------

void PluginManager::RequestInterstitial() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  if (base->InterstitialAdsShowingType == ADSHOWINGTYPE::NORMAL) {
    RequestInterstitial(0);
  } else {
    RequestRotationInterstitialAd();
  }
}

void PluginManager::RequestRotationInterstitialAd() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  const int index = NextRotationPreference(RotationInterstitialAdsPreference, base->InterstitialAdsShowingType,
                                           base->BackupRotationalInterstitialAdsCount,
                                           BackupRotationalInterstitialAdsCountInGame, ListSize(base->InterstitialAds));
  RequestInterstitial(index);
}

void PluginManager::RequestInterstitial(int index) { RequestInterstitialAt(index, true); }

void PluginManager::RequestInterstitialAt(int index, bool newChain) {
  if (!IsFree(LoadedAd)) return;
  if (newChain) interstitialChainFailures_ = 0;
  LoadedAd = ADS::LOADING;
  const BaseData* base = ServerDataHandler::Base();
  const int size = base ? ListSize(base->InterstitialAds) : 0;
  if (index < 0 || index >= size) {
    LoadedAd = ADS::NONE;
    return;
  }
  RequestInterstitialIndex = index;
  const ADS network = (*base->InterstitialAds)[static_cast<std::size_t>(index)];
  switch (network) {
    case ADS::VELORA:
      if (VeloraAdsHandler_Korvane* velora = VeloraAdsHandler_Korvane::Instance) return velora->RequestInterstitial();
      break;
    case ADS::ADMOB:
      if (AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance) {
        return admob->RequestInterstitial(AdmobHandler_Korvane::RequestPage::Game_Page);
      }
      break;
    case ADS::IRONSOURCE:
      if (IronSourceHandler* ironSource = IronSourceHandler::Instance) return ironSource->RequestInterstitial();
      break;
    case ADS::FACEBOOK:
      if (FacebookAdsHandler* facebook = FacebookAdsHandler::Instance) return facebook->RequestInterstitial();
      break;
    case ADS::VUNGLE:
    case ADS::APPLOVIN:
      // Listed, but the game has no adapter for it: it fails at once below, so the chain goes
      // on to the next network instead of holding the slot at LOADING for the rest of the run.
      break;
    default:
      // A value without any network behind it (KORVANE, a state value) starts the list over;
      // at the head of the list that would repeat for ever, so the request ends there.
      LoadedAd = ADS::NEWREQUEST;
      RequestInterstitialIndex = 0;
      if (index == 0) {
        LoadedAd = ADS::NONE;
        return;
      }
      RequestInterstitialAt(0, false);
      return;
  }
  // The listed network has no adapter here: count it as that network failing.
  OnInterstitialAdFailed();
}

void PluginManager::OnInterstitialAdFailed() {
  LoadedAd = ADS::NEWREQUEST;
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  const int size = ListSize(base->InterstitialAds);
  RequestInterstitialIndex = IndexAfterFailure(RequestInterstitialIndex, base->InterstitialAdsShowingType,
                                               base->BackupRotationalInterstitialAdsCount,
                                               BackupRotationalInterstitialAdsCountInGame, size);
  RotationInterstitialAdsPreference = RequestInterstitialIndex;
  // Networks that fail inside the request itself would otherwise ask each other for ever.
  if (++interstitialChainFailures_ >= size) {
    engine::Debug::Log("No interstitial network could fill; waiting for the next request");
    return;
  }
  RequestInterstitialAt(RequestInterstitialIndex, false);
}

void PluginManager::RequestRewardedVideoAd() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  if (base->RewardedAdsShowingType == ADSHOWINGTYPE::NORMAL) {
    RequestRewardedVideoAd(0);
  } else {
    RequestRotationRewardedAd();
  }
}

void PluginManager::RequestRotationRewardedAd() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  const int index = NextRotationPreference(RotationRewardedAdsPreference, base->RewardedAdsShowingType,
                                           base->BackupRotationalRewardedAdsCount,
                                           BackupRotationalRewardedAdsCountInGame, ListSize(base->RewardVideoAds));
  RequestRewardedVideoAd(index);
}

void PluginManager::RequestRewardedVideoAd(int index) { RequestRewardedAt(index, true); }

void PluginManager::RequestRewardedAt(int index, bool newChain) {
  if (!isInternetAvailable) return;
  if (!IsFree(LoadedRewardedAd)) return;
  if (newChain) rewardedChainFailures_ = 0;
  LoadedRewardedAd = ADS::LOADING;
  const BaseData* base = ServerDataHandler::Base();
  const int size = base ? ListSize(base->RewardVideoAds) : 0;
  if (index < 0 || index >= size) {
    LoadedRewardedAd = ADS::NONE;
    return;
  }
  RewardedVideoAdIndex = index;
  switch ((*base->RewardVideoAds)[static_cast<std::size_t>(index)]) {
    case ADS::VELORA:
      if (VeloraAdsHandler_Korvane* velora = VeloraAdsHandler_Korvane::Instance) return velora->RequestRewardedVideo();
      break;
    case ADS::ADMOB:
      if (AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance) return admob->RequestRewardedVideo();
      break;
    case ADS::IRONSOURCE:
      if (IronSourceHandler* ironSource = IronSourceHandler::Instance) return ironSource->RequestRewardedVideo();
      break;
    case ADS::FACEBOOK:
      if (FacebookAdsHandler* facebook = FacebookAdsHandler::Instance) return facebook->RequestRewardedVideo();
      break;
    default:
      // The game has no adapter for this value (VUNGLE, APPLOVIN, KORVANE): it fails at once, so
      // the chain goes on to the next network instead of holding the slot at LOADING.
      break;
  }
  OnRewardedAdFailed();
}

void PluginManager::OnRewardedAdFailed() {
  LoadedRewardedAd = ADS::NEWREQUEST;
  const BaseData* base = ServerDataHandler::Base();
  if (!base) return;
  const int size = ListSize(base->RewardVideoAds);
  RewardedVideoAdIndex = IndexAfterFailure(RewardedVideoAdIndex, base->RewardedAdsShowingType,
                                           base->BackupRotationalRewardedAdsCount,
                                           BackupRotationalRewardedAdsCountInGame, size);
  RotationRewardedAdsPreference = RewardedVideoAdIndex;
  if (++rewardedChainFailures_ >= size) {
    engine::Debug::Log("No rewarded video network could fill; waiting for the next request");
    return;
  }
  RequestRewardedAt(RewardedVideoAdIndex, false);
}

// -----------------------------------------------------------------------------------------
// Advert showing
// -----------------------------------------------------------------------------------------

void PluginManager::ShowRewardedVideoAd(RewardType_Korvane purpose) {
  if (!isInternetAvailable) {
    Toast("Internet Not Available");
    return;
  }
  if (LoadedRewardedAd == ADS::NONE || LoadedRewardedAd == ADS::LOADING || LoadedRewardedAd == ADS::NEWREQUEST) {
    Toast("Please Wait Ad Loading");
    if (BridgeManager_Korvane* router = BridgeManager_Korvane::Instance) router->OnNoRewardedVideoAdsFound();
    return;
  }
  RewardPlacement = purpose;
  const BaseData* base = ServerDataHandler::Base();
  RewardedVideoAdsCount = base ? ListSize(base->RewardVideoAds) : 0;
  if (RewardedVideoAdIndex >= RewardedVideoAdsCount || RewardedVideoAdIndex < 0) return;
  // Published after RewardPlacement, so that a finish reported on another thread reads it.
  rewardOwed_.store(true, std::memory_order_release);
  switch ((*base->RewardVideoAds)[static_cast<std::size_t>(RewardedVideoAdIndex)]) {
    case ADS::VELORA:
      if (VeloraAdsHandler_Korvane* velora = VeloraAdsHandler_Korvane::Instance) velora->ShowRewardedVideo();
      break;
    case ADS::ADMOB:
      if (AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance) admob->ShowRewardedVideo();
      break;
    case ADS::IRONSOURCE:
      if (IronSourceHandler* ironSource = IronSourceHandler::Instance) ironSource->ShowRewardedVideo();
      break;
    case ADS::FACEBOOK:
      if (FacebookAdsHandler* facebook = FacebookAdsHandler::Instance) facebook->ShowRewardedVideo();
      break;
    default:
      break;
  }
  if (LoadedRewardedAd != ADS::LOADING) LoadedRewardedAd = ADS::NONE;
}

void PluginManager::OnRewardedVideoFinished() {
  if (!rewardOwed_.exchange(false, std::memory_order_acq_rel)) {
    engine::Debug::Log("Rewarded video end reported again: no second reward");
    return;
  }
  MainThread::Call([] {
    if (BridgeManager_Korvane* router = BridgeManager_Korvane::Instance) router->MainThreadOnRewardedFinished();
  });
}

void PluginManager::OnRewardVideoMiddleClosed() {
  rewardOwed_.store(false, std::memory_order_release);
  if (BridgeManager_Korvane* router = BridgeManager_Korvane::Instance) router->OnRewardVideoMiddleClosed();
}

void PluginManager::ShowInterstialAd() {
  if (!isInternetAvailable) return;
  switch (LoadedAd) {
    case ADS::VELORA:
      if (VeloraAdsHandler_Korvane* velora = VeloraAdsHandler_Korvane::Instance; velora && velora->IsInterstitialReady()) {
        velora->ShowInterstitial();
      }
      break;
    case ADS::ADMOB:
      if (AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance; admob && admob->IsInterstitialLoaded()) {
        admob->ShowInterstitial();
      }
      break;
    case ADS::IRONSOURCE:
      if (IronSourceHandler* ironSource = IronSourceHandler::Instance; ironSource && ironSource->IsInterstitialReady()) {
        ironSource->ShowInterstitial();
      }
      break;
    case ADS::FACEBOOK:
      if (FacebookAdsHandler* facebook = FacebookAdsHandler::Instance; facebook && facebook->isLoadedInterstitial) {
        facebook->ShowInterstitial();
      }
      break;
    default:
      break;
  }
  if (LoadedAd != ADS::LOADING) LoadedAd = ADS::NONE;
}

void PluginManager::ShowLevelFailedInterstitialAd() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base || !base->isalterAds) {
    StartLevelFailedWait();
    SetReachedPage(Page::LF_page);
  } else if (StaticClass::LevelFailCount % 2 == 0) {
    StartLevelFailedWait();
    engine::Debug::Log("Level Failed Ad Called");
    SetReachedPage(Page::LF_page);
  }
  StaticClass::LevelFailCount += 1;
}

void PluginManager::ShowLevelCompletedInterstitialAd() {
  StartLevelCompletedWait();
  SetReachedPage(Page::LC_page);
}

void PluginManager::ShowPauseToHomeInterstitalAd() {
  StartLevelCompletedWait();
  SetReachedPage(Page::Pause_To_Home);
}

void PluginManager::StartLevelFailedWait() {
  if (!isInternetAvailable) return;
  const BaseData* base = ServerDataHandler::Base();
  Invoke("ShowInterstialAd", base ? base->AdsDelay.LevelFailedDelay : 0.0f, [this] { ShowInterstialAd(); });
}

void PluginManager::StartLevelCompletedWait() {
  if (!isInternetAvailable) return;
  const BaseData* base = ServerDataHandler::Base();
  Invoke("ShowInterstialAd", base ? base->AdsDelay.LevelCompletedDelay : 0.0f, [this] { ShowInterstialAd(); });
}

// -----------------------------------------------------------------------------------------
// Configuration tool
// -----------------------------------------------------------------------------------------

ServerDocuments PluginManager::CreateDefaultServerJSON() { return ::CreateDefaultServerJSON(); }

// -----------------------------------------------------------------------------------------
// Toasts of the advert operations
// -----------------------------------------------------------------------------------------

void PluginManager::Toast(const std::string& englishText) {
  if (toastSink) toastSink(englishText);
}

// -----------------------------------------------------------------------------------------
// Analytics
// -----------------------------------------------------------------------------------------

void PluginManager::SetReachedPage(Page page) {
  if (auto* analytics = AnalyticsHandler_Korvane::Instance) analytics->SetReachedPage(page);
}

void PluginManager::SetReachedPage(std::string_view name) {
  if (auto* analytics = AnalyticsHandler_Korvane::Instance) analytics->SetReachedPage(name);
}

void PluginManager::SetReachedPage(Page page, int level) {
  if (auto* analytics = AnalyticsHandler_Korvane::Instance) analytics->SetReachedPage(page, level);
}

void PluginManager::SetReachedPage(std::string_view name, int level) {
  if (auto* analytics = AnalyticsHandler_Korvane::Instance) analytics->SetReachedPage(name, level);
}

// -----------------------------------------------------------------------------------------
// Native bridge
// -----------------------------------------------------------------------------------------

void PluginManager::ShowLoading() {
  if (auto* bridge = KorvaneLibHandler_Korvane::Instance) bridge->ShowLoading();
}

void PluginManager::DismissLoading() {
  if (auto* bridge = KorvaneLibHandler_Korvane::Instance) bridge->DismissLoading();
}

void PluginManager::OnNoAdsFound() { DismissLoading(); }

void PluginManager::NativeShare(::NativeShare target) {
  if (auto* bridge = KorvaneLibHandler_Korvane::Instance) bridge->NativeSharing(target);
}

void PluginManager::ShowToast(const std::string& text) { ShowHubToast(text); }

// Play games

void PluginManager::ShowLeaderboard() {
  if (auto* handler = GooglePlayGamesHandler::Instance) handler->SignIn(SignInType::LEADERBOARD);
}

void PluginManager::ShowAcheivments() {
  if (auto* handler = GooglePlayGamesHandler::Instance) handler->SignIn(SignInType::ACHEIVMENTS);
}

void PluginManager::GoogleSignIn() {
  auto* handler = GooglePlayGamesHandler::Instance;
  if (!handler) return;
  if (handler->isSignIn) {
    handler->Logout();
  } else {
    handler->SignIn(SignInType::NONE);
  }
}

void PluginManager::GoogleSignInOnStart() {
  if (auto* handler = GooglePlayGamesHandler::Instance) handler->SignIn(SignInType::NONE);
}

// Reports go to the client in use, online only, as the handler's would: level ends also
// report from scenes and tools made without the start scene's handler.
void PluginManager::PushScoreToLeaderboard(const std::string& id, std::int64_t score) {
  if (engine::PlayGamesClient* client = engine::PlayGamesClient::Current(); client && isInternetAvailable) {
    client->ReportScore(id, score, nullptr);
  }
}

void PluginManager::UnlockAchievment(const std::string& id) {
  if (engine::PlayGamesClient* client = engine::PlayGamesClient::Current(); client && isInternetAvailable) {
    client->ReportProgress(id, 100.0, nullptr);
  }
}

void PluginManager::OnSignIn(bool success) {
  engine::Debug::Log(std::string("Play games sign-in: ") + (success ? "signed in" : "failed"));
}

void PluginManager::OnSignOut() { engine::Debug::Log("Play games sign-in: signed out"); }
