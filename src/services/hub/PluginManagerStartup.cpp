#include "services/hub/PluginManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/web/Web.h"
#include "services/ads/AdmobHandler_Korvane.h"
#include "services/ads/FacebookAdsHandler.h"
#include "services/ads/IronSourceHandler.h"
#include "services/ads/MainThread.h"
#include "services/config/ServerDataHandler.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "services/promotion/KorvaneAdHandler_Korvane.h"
#include "services/startup/InternetHandler.h"
#include "services/startup/TrackInstallsHandler.h"
#include "social/login/FacebookHandler_Korvane.h"
#include "state/GameDataHandler.h"

#include <algorithm>
#include <charconv>
#include <ctime>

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

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// Splits text at separator into exactly count decimal integers; blanks around each are
/// allowed (a server's answer may end in a line break).
bool ReadNumbers(std::string_view text, char separator, int* numbers, int count) {
  for (int i = 0; i < count; ++i) {
    const std::size_t end = i + 1 < count ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return false;
    const std::string_view piece = Trimmed(text.substr(0, end));
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), numbers[i]);
    if (ec != std::errc() || ptr != piece.data() + piece.size()) return false;
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return true;
}

}  // namespace

// -----------------------------------------------------------------------------------------
// Connectivity and server time
// -----------------------------------------------------------------------------------------

void PluginManager::Start() {
  KorvaneLibHandler_Korvane::hubFlows.isPotraitGame = [] { return Instance && Instance->isPotraitGame; };
  KorvaneLibHandler_Korvane::hubFlows.OnUpdateVersionCancel = [] {
    if (Instance) Instance->OnUpdateVersionCancel();
  };
  // Start-up runs where the start scene has put the checker beside the hub; a hub on its own
  // keeps the connectivity it was given.
  InternetHandler* checker = InternetHandler::Instance;
  if (!checker) return;
  StartCoroutine(ShowStartupLoading());
  checker->StartCoroutine(checker->CheckInternetConnection([](bool isConnected) {
    if (Instance) Instance->OnInternetChecked(isConnected);
  }));
}

engine::Routine PluginManager::ShowStartupLoading() {
  // The bridge makes its device library in its own first frame, after this one.
  co_await engine::NextFrame{};
  // Up until the configuration is in, so that a slow network is a wait, not a blank screen.
  if (serverDataLoaded_) co_return;
  ShowLoading();
  startupLoadingShown_ = true;
}

void PluginManager::OnInternetChecked(bool isConnected) {
  isInternetAvailable = isConnected;
  StartCoroutine(QueryServerTime());
  if (!isConnected) {
    if (GameDataHandler* data = GameDataHandler::Instance) data->NoInternetLoadGameData();
  }
  RequestingServerData();
}

engine::Routine PluginManager::QueryServerTime() {
  engine::Web* web = engine::Web::Current();
  if (!isInternetAvailable || !web) {
    currentDateTime = engine::Device::Now();
    co_return;
  }
  const auto request = web->Get(TimeServiceHost + "/time.php");
  float waited = 0.0f;
  co_await InternetHandler::AwaitWithin(request, InternetHandler::RequestTimeOut(), waited);
  const auto serverTime = request->error().empty() ? ParseServerTime(request->text()) : std::nullopt;
  if (!serverTime) engine::Debug::Log("Server time unavailable, the device clock stands in");
  currentDateTime = serverTime.value_or(engine::Device::Now());
}

std::optional<std::chrono::system_clock::time_point> PluginManager::ParseServerTime(std::string_view text) {
  const std::size_t hash = text.find('#');
  if (hash == std::string_view::npos) return std::nullopt;
  int date[3];  // day, month, year
  int clock[3];  // hour, minute, second
  if (!ReadNumbers(text.substr(0, hash), '-', date, 3) || !ReadNumbers(text.substr(hash + 1), ':', clock, 3)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day day{std::chrono::year(date[2]), std::chrono::month(date[1]),
                                        std::chrono::day(date[0])};
  if (!day.ok() || clock[0] < 0 || clock[0] > 23 || clock[1] < 0 || clock[1] > 59 || clock[2] < 0 || clock[2] > 59) {
    return std::nullopt;
  }
  // The service answers in the same local time as the device clock it stands in for.
  std::tm tm{};
  tm.tm_mday = date[0];
  tm.tm_mon = date[1] - 1;
  tm.tm_year = date[2] - 1900;
  tm.tm_hour = clock[0];
  tm.tm_min = clock[1];
  tm.tm_sec = clock[2];
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

std::chrono::system_clock::time_point PluginManager::CurrentDateTime() const {
  return currentDateTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(engine::Time::realtimeSinceStartup()));
}

// -----------------------------------------------------------------------------------------
// Configuration and the update check
// -----------------------------------------------------------------------------------------

void PluginManager::RequestingServerData() {
  ServerDataHandler* holder = ServerDataHandler::Instance;
  if (!holder) {
    // Nothing to load: start-up goes on with no configuration.
    OnServerDataLoaded();
    return;
  }
  holder->StartCoroutine(holder->LoadServerData());
}

void PluginManager::OnServerDataLoaded() {
  serverDataLoaded_ = true;
  if (startupLoadingShown_) DismissLoading();
  startupLoadingShown_ = false;
  const BaseData* base = ServerDataHandler::Base();
  if (base) lastShown = base->AdsDelay.AdToAdDelay;
  if (base && base->ExitGame.gameLink) StartCoroutine(DownloadExitTexture(*base->ExitGame.gameLink));
  CheckGameUpdatedVersion();
}

engine::Routine PluginManager::DownloadExitTexture(std::string url) {
  engine::Web* web = engine::Web::Current();
  if (!web) co_return;
  const std::string file = engine::Device::persistentDataPath() + kExitTextureFile;
  const auto request = web->Download(std::move(url), file);
  float waited = 0.0f;
  co_await InternetHandler::AwaitWithin(request, InternetHandler::RequestTimeOut(), waited);
  if (request->error().empty()) {
    gameExitTexture = file;
  } else {
    engine::Debug::Log("Exit game picture not downloaded: " + request->error());
  }
}

void PluginManager::StartupInitializeTasks() { CheckGameUpdatedVersion(); }

void PluginManager::CheckGameUpdatedVersion() {
  const BaseData* base = ServerDataHandler::Base();
  // An absent published version offers nothing to update to.
  const bool outdated = isInternetAvailable && base && KorvaneLibHandler_Korvane::Instance &&
                        base->version.armv7 && *base->version.armv7 != engine::Device::version();
  if (outdated) {
    ShowUpdateVersionDailog();
  } else {
    ContinueToGame();
  }
}

void PluginManager::ShowUpdateVersionDailog() {
  if (KorvaneLibHandler_Korvane* bridge = KorvaneLibHandler_Korvane::Instance) {
    // The bridge takes the answer: "yes" opens the store page, "no" comes back here.
    bridge->ShowAlertDialog("Please Update The Game To Latest Version!!!", "Update", "Cancel",
                            NativeDialogType::UPDATEPOPUP);
  }
}

void PluginManager::OnUpdateVersionCancel() { ContinueToGame(); }

// -----------------------------------------------------------------------------------------
// Start-up advert and the next scene
// -----------------------------------------------------------------------------------------

bool PluginManager::InStartScene() {
  return engine::SceneManager::GetActiveScene().buildIndex == kStartSceneIndex;
}

void PluginManager::ContinueToGame() {
  // The start-up advert is shown in "BaseScene", which only follows the start scene.
  const std::optional<ADS> first = isInternetAvailable && InStartScene() ? FirstMenuAd() : std::nullopt;
  if (first == ADS::KORVANE && KorvaneAdHandler_Korvane::Instance) {
    KorvaneAdHandler_Korvane::Instance->Initialize();
    return;
  }
  if (first == ADS::ADMOB && AdmobHandler_Korvane::Instance) {
    admobInitialized_ = AdmobHandler_Korvane::Instance->initialized().Connect([this] {
      admobInitialized_ = {};
      OnAdmobInitialized();
    });
    AdmobHandler_Korvane::Instance->Initialize();
    return;
  }
  // No start-up advert network to wait for (none configured, or its adapter is missing).
  LoadNextScene();
}

void PluginManager::OnKorvaneAdLoaded() { LoadNextScene(); }

void PluginManager::OnAdmobInitialized() { LoadNextScene(); }

void PluginManager::LoadNextScene() {
  if (engine::Device::internetReachable()) OnDataLoaded();
  // Start-up only ever leaves the start scene; a scene loaded meanwhile by other means stays.
  if (!InStartScene()) return;
  engine::SceneManager::LoadScene(kBaseScene);
}

void PluginManager::OnDataLoaded() {
  if (IronSourceHandler* ironSource = IronSourceHandler::Instance) ironSource->Initialize();
  // The social sdk takes its calls on the game thread's queue.
  MainThread::Call([] {
    if (FacebookHandler_Korvane* social = FacebookHandler_Korvane::Instance) social->Initialize();
  });
  if (FacebookAdsHandler* audienceNetwork = FacebookAdsHandler::Instance) audienceNetwork->Initialize();
  if (TrackInstallsHandler* installs = TrackInstallsHandler::Instance) {
    installs->StartCoroutine(installs->Initialize());
  }
  if (FirstMenuAd() == ADS::KORVANE && InterstitialsInclude(ADS::ADMOB)) {
    if (AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance) admob->Initialize();
  }
}
