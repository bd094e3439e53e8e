#include "services/hub/HubStartup.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/web/Web.h"
#include "services/ads/AdmobHandler_Korvane.h"
#include "services/ads/FacebookAdsHandler.h"
#include "services/ads/IronSourceHandler.h"
#include "services/ads/MainThread.h"
#include "services/config/BaseData.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerTime.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "services/promotion/KorvaneAdHandler_Korvane.h"
#include "services/startup/InternetHandler.h"
#include "services/startup/TrackInstallsHandler.h"
#include "state/GameDataHandler.h"

namespace {

constexpr int kStartSceneIndex = 0;
constexpr const char* kBaseScene = "BaseScene";

std::optional<ADS> FirstMenuAd() {
  const BaseData* base = ServerDataHandler::Base();
  if (!base || !base->MenuAds || base->MenuAds->empty()) return std::nullopt;
  return base->MenuAds->front();
}

bool InterstitialsInclude(ADS network) {
  const BaseData* base = ServerDataHandler::Base();
  return base && base->InterstitialAds &&
         std::find(base->InterstitialAds->begin(), base->InterstitialAds->end(), network) !=
             base->InterstitialAds->end();
}

}  // namespace

// -----------------------------------------------------------------------------------------
// Connectivity and server time
// -----------------------------------------------------------------------------------------

void HubStartup::Start() {
  KorvaneLibHandler_Korvane::hubFlows.isPotraitGame = [] {
    return PluginManager::Instance && PluginManager::Instance->isPotraitGame;
  };
  KorvaneLibHandler_Korvane::hubFlows.OnUpdateVersionCancel = [] {
    if (PluginManager::Instance) PluginManager::Instance->OnUpdateVersionCancel();
  };
  // Start-up runs where the start scene has put the checker beside the hub; a hub on its own
  // keeps the connectivity it was given.
  InternetHandler* checker = InternetHandler::Instance;
  if (!checker) return;
  hub_.StartCoroutine(ShowStartupLoading());
  checker->StartCoroutine(checker->CheckInternetConnection([](bool isConnected) {
    if (PluginManager::Instance) PluginManager::Instance->OnInternetChecked(isConnected);
  }));
}

engine::Routine HubStartup::ShowStartupLoading() {
  // The bridge makes its device library in its own first frame, after this one.
  co_await engine::NextFrame{};
  // Up until the configuration is in, so that a slow network is a wait, not a blank screen.
  if (serverDataLoaded_) co_return;
  hub_.ShowLoading();
  startupLoadingShown_ = true;
}

void HubStartup::OnInternetChecked(bool isConnected) {
  hub_.isInternetAvailable = isConnected;
  hub_.StartCoroutine(QueryServerTime());
  if (!isConnected) {
    if (GameDataHandler* data = GameDataHandler::Instance) data->NoInternetLoadGameData();
  }
  RequestingServerData();
}

engine::Routine HubStartup::QueryServerTime() {
  engine::Web* web = engine::Web::Current();
  if (!hub_.isInternetAvailable || !web) {
    hub_.currentDateTime = engine::Device::Now();
    co_return;
  }
  const auto request = web->Get(hub_.TimeServiceHost + "/time.php");
  float waited = 0.0f;
  co_await InternetHandler::AwaitWithin(request, InternetHandler::RequestTimeOut(), waited);
  const auto serverTime = request->error().empty() ? ServerTime::Parse(request->text()) : std::nullopt;
  if (!serverTime) engine::Debug::Log("Server time unavailable, the device clock stands in");
  hub_.currentDateTime = serverTime.value_or(engine::Device::Now());
}

// -----------------------------------------------------------------------------------------
// Configuration and the update check
// -----------------------------------------------------------------------------------------

void HubStartup::RequestingServerData() {
  ServerDataHandler* holder = ServerDataHandler::Instance;
  if (!holder) {
    // Nothing to load: start-up goes on with no configuration.
    OnServerDataLoaded();
    return;
  }
  holder->StartCoroutine(holder->LoadServerData());
}

void HubStartup::OnServerDataLoaded() {
  serverDataLoaded_ = true;
  if (startupLoadingShown_) hub_.DismissLoading();
  startupLoadingShown_ = false;
  const BaseData* base = ServerDataHandler::Base();
  if (base) hub_.lastShown = base->AdsDelay.AdToAdDelay;
  if (base && base->ExitGame.gameLink) hub_.StartCoroutine(DownloadExitTexture(*base->ExitGame.gameLink));
  CheckGameUpdatedVersion();
}

engine::Routine HubStartup::DownloadExitTexture(std::string url) {
  engine::Web* web = engine::Web::Current();
  if (!web) co_return;
  const std::string file = engine::Device::persistentDataPath() + PluginManager::kExitTextureFile;
  const auto request = web->Download(std::move(url), file);
  float waited = 0.0f;
  co_await InternetHandler::AwaitWithin(request, InternetHandler::RequestTimeOut(), waited);
  if (request->error().empty()) {
    hub_.gameExitTexture = file;
  } else {
    engine::Debug::Log("Exit game picture not downloaded: " + request->error());
  }
}

void HubStartup::CheckGameUpdatedVersion() {
  const BaseData* base = ServerDataHandler::Base();
  // An absent published version offers nothing to update to.
  const bool outdated = hub_.isInternetAvailable && base && KorvaneLibHandler_Korvane::Instance &&
                        base->version.armv7 && *base->version.armv7 != engine::Device::version();
  if (outdated) {
    ShowUpdateVersionDailog();
  } else {
    ContinueToGame();
  }
}

void HubStartup::ShowUpdateVersionDailog() {
  if (KorvaneLibHandler_Korvane* bridge = KorvaneLibHandler_Korvane::Instance) {
    // The bridge takes the answer: "yes" opens the store page, "no" comes back here.
    bridge->ShowAlertDialog("Please Update The Game To Latest Version!!!", "Update", "Cancel",
                            NativeDialogType::UPDATEPOPUP);
  }
}

// -----------------------------------------------------------------------------------------
// Start-up advert and the next scene
// -----------------------------------------------------------------------------------------

bool HubStartup::InStartScene() {
  return engine::SceneManager::GetActiveScene().buildIndex == kStartSceneIndex;
}

void HubStartup::ContinueToGame() {
  // The start-up advert is shown in "BaseScene", which only follows the start scene.
  const std::optional<ADS> first = hub_.isInternetAvailable && InStartScene() ? FirstMenuAd() : std::nullopt;
  if (first == ADS::KORVANE && KorvaneAdHandler_Korvane::Instance) {
    KorvaneAdHandler_Korvane::Instance->Initialize();
    return;
  }
  if (first == ADS::ADMOB && AdmobHandler_Korvane::Instance) {
    admobInitialized_ = AdmobHandler_Korvane::Instance->initialized().Connect([this] {
      admobInitialized_ = {};
      hub_.OnAdmobInitialized();
    });
    AdmobHandler_Korvane::Instance->Initialize();
    return;
  }
  // No start-up advert network to wait for (none configured, or its adapter is missing).
  LoadNextScene();
}

void HubStartup::LoadNextScene() {
  if (engine::Device::internetReachable()) OnDataLoaded();
  // Start-up only ever leaves the start scene; a scene loaded meanwhile by other means stays.
  if (!InStartScene()) return;
  engine::SceneManager::LoadScene(kBaseScene);
}

void HubStartup::OnDataLoaded() {
  if (IronSourceHandler* ironSource = IronSourceHandler::Instance) ironSource->Initialize();
  // The social sdk takes its calls on the game thread's queue.
  MainThread::Call([] { servicesStarted()(); });
  if (FacebookAdsHandler* audienceNetwork = FacebookAdsHandler::Instance) audienceNetwork->Initialize();
  if (TrackInstallsHandler* installs = TrackInstallsHandler::Instance) {
    installs->StartCoroutine(installs->Initialize());
  }
  if (FirstMenuAd() == ADS::KORVANE && InterstitialsInclude(ADS::ADMOB)) {
    if (AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance) admob->Initialize();
  }
}

engine::Signal<>& HubStartup::servicesStarted() {
  static engine::Signal<> signal;
  return signal;
}
