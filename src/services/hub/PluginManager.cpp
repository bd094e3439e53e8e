/*
 * Gives game pages one object through which to reach the services; its own work is little more
 * than registering the shared instance and advancing the pacing clock. Start-up runs as a chain:
 * Start begins the connectivity check, OnInternetChecked takes the answer, and the configuration
 * load, the update check and ContinueToGame follow, ending in LoadNextScene. HubStartup holds a
 * reference to the hub and writes its results into the hub's public fields, so those fields are
 * the state that start-up and the other operations share.
 */
#include "services/hub/PluginManager.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "services/analytics/AnalyticsHandler_Korvane.h"
#include "services/config/ServerDefaults.h"
#include "services/hub/AdvertCoordinator.h"
#include "services/hub/HubDialogs.h"
#include "services/hub/HubStartup.h"
#include "services/hub/PlayGamesReports.h"
#include "services/hub/ServerTime.h"
#include "services/native/HubToast.h"
#include "services/native/KorvaneLibHandler_Korvane.h"

// The helpers receive the hub while it is still being constructed. Their constructors may keep the
// reference but must not use members declared after them, such as NextScene, which do not exist
// yet.
PluginManager::PluginManager()
    : adverts_(std::make_unique<AdvertCoordinator>(*this)), startup_(std::make_unique<HubStartup>(*this)) {}

// Defined here because the header only forward-declares the two helpers, and unique_ptr needs
// their complete types to delete them.
PluginManager::~PluginManager() = default;

// -----------------------------------------------------------------------------------------
// Shared instance
// -----------------------------------------------------------------------------------------

void PluginManager::Awake() {
  // The newest hub takes over without looking at an earlier one; OnDestroy relies on this.
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  engine::Debug::Log("Persistent data path: " + engine::Device::persistentDataPath());
}

void PluginManager::OnDestroy() {
  // Only the registered hub clears the pointer. If hub B woke after hub A, destroying A leaves
  // Instance on B.
  if (Instance == this) Instance = nullptr;
}

// -----------------------------------------------------------------------------------------
// Connectivity and pacing
// -----------------------------------------------------------------------------------------

void PluginManager::Update() { lastShown += engine::Time::deltaTime(); }

// -----------------------------------------------------------------------------------------
// Adverts
// -----------------------------------------------------------------------------------------

void PluginManager::RequestInterstitial() { adverts_->RequestInterstitial(); }
void PluginManager::RequestInterstitial(int index) { adverts_->RequestInterstitial(index); }
void PluginManager::RequestRotationInterstitialAd() { adverts_->RequestRotationInterstitialAd(); }
void PluginManager::RequestRewardedVideoAd() { adverts_->RequestRewardedVideoAd(); }
void PluginManager::RequestRewardedVideoAd(int index) { adverts_->RequestRewardedVideoAd(index); }
void PluginManager::RequestRotationRewardedAd() { adverts_->RequestRotationRewardedAd(); }
void PluginManager::OnInterstitialAdFailed() { adverts_->OnInterstitialAdFailed(); }
void PluginManager::OnRewardedAdFailed() { adverts_->OnRewardedAdFailed(); }
void PluginManager::ShowRewardedVideoAd(RewardType_Korvane purpose) { adverts_->ShowRewardedVideoAd(purpose); }
void PluginManager::ShowInterstialAd() { adverts_->ShowInterstialAd(); }
void PluginManager::ShowLevelFailedInterstitialAd() { adverts_->ShowLevelFailedInterstitialAd(); }
void PluginManager::ShowLevelCompletedInterstitialAd() { adverts_->ShowLevelCompletedInterstitialAd(); }
void PluginManager::ShowPauseToHomeInterstitalAd() { adverts_->ShowPauseToHomeInterstitalAd(); }
// This forward runs on the caller's thread, so the move to the game thread has to happen in the
// coordinator.
void PluginManager::OnRewardedVideoFinished() { adverts_->OnRewardedVideoFinished(); }
void PluginManager::OnRewardVideoMiddleClosed() { adverts_->OnRewardVideoMiddleClosed(); }

// -----------------------------------------------------------------------------------------
// Configuration tool
// -----------------------------------------------------------------------------------------

ServerDocuments PluginManager::CreateDefaultServerJSON() { return ::CreateDefaultServerJSON(); }

// -----------------------------------------------------------------------------------------
// Analytics
// -----------------------------------------------------------------------------------------

void PluginManager::SetReachedPage(Page page) {
  // The dispatcher is looked up at each call, so an event sent before it exists is dropped here,
  // not held back.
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
  // No count of nested calls is kept here. HubStartup remembers in startupLoadingShown_ whether it
  // put the indicator up, and dismisses it only then.
  if (auto* bridge = KorvaneLibHandler_Korvane::Instance) bridge->ShowLoading();
}

void PluginManager::DismissLoading() {
  if (auto* bridge = KorvaneLibHandler_Korvane::Instance) bridge->DismissLoading();
}

void PluginManager::OnNoAdsFound() { DismissLoading(); }

// The leading colons are needed because inside the class the plain name means this method, not the
// type.
void PluginManager::NativeShare(::NativeShare target) {
  if (auto* bridge = KorvaneLibHandler_Korvane::Instance) bridge->NativeSharing(target);
}

void PluginManager::ShowToast(const std::string& text) { ShowHubToast(text); }

// Play games

void PluginManager::ShowLeaderboard() { PlayGamesReports::ShowLeaderboard(); }
void PluginManager::ShowAcheivments() { PlayGamesReports::ShowAcheivments(); }
void PluginManager::GoogleSignIn() { PlayGamesReports::GoogleSignIn(); }
void PluginManager::GoogleSignInOnStart() { PlayGamesReports::GoogleSignInOnStart(); }

void PluginManager::PushScoreToLeaderboard(const std::string& id, std::int64_t score) {
  // The flag starts out false, so unless something else sets it, scores pushed before the
  // connectivity check has answered are dropped.
  PlayGamesReports::PushScoreToLeaderboard(id, score, isInternetAvailable);
}

void PluginManager::UnlockAchievment(const std::string& id) {
  PlayGamesReports::UnlockAchievment(id, isInternetAvailable);
}

void PluginManager::OnSignIn(bool success) {
  // The std::string wrapper makes the plus signs join text; two plain character pointers cannot be
  // added.
  engine::Debug::Log(std::string("Play games sign-in: ") + (success ? "signed in" : "failed"));
}

void PluginManager::OnSignOut() { engine::Debug::Log("Play games sign-in: signed out"); }

// -----------------------------------------------------------------------------------------
// Start-up
// -----------------------------------------------------------------------------------------

void PluginManager::Start() { startup_->Start(); }
// The checker's callback comes here through Instance, not a captured pointer, so the answer goes
// to whichever hub is registered by then.
void PluginManager::OnInternetChecked(bool isConnected) { startup_->OnInternetChecked(isConnected); }
void PluginManager::RequestingServerData() { startup_->RequestingServerData(); }
// When there is no ServerDataHandler, HubStartup runs its own OnServerDataLoaded directly, without
// passing through this method.
void PluginManager::OnServerDataLoaded() { startup_->OnServerDataLoaded(); }
// Enters at the update check, just as CheckGameUpdatedVersion does; neither loads the
// configuration.
void PluginManager::StartupInitializeTasks() { startup_->CheckGameUpdatedVersion(); }
void PluginManager::CheckGameUpdatedVersion() { startup_->CheckGameUpdatedVersion(); }
void PluginManager::ShowUpdateVersionDailog() { startup_->ShowUpdateVersionDailog(); }
// Goes on past the version check. Running the check again would find the same difference and put
// the dialog up once more.
void PluginManager::OnUpdateVersionCancel() { startup_->ContinueToGame(); }
void PluginManager::ContinueToGame() { startup_->ContinueToGame(); }
// ContinueToGame returns after initialising this network without loading a scene, so start-up
// stays in the start scene until this call.
void PluginManager::OnKorvaneAdLoaded() { startup_->LoadNextScene(); }
// HubStartup drops its connection to the AdMob signal before calling this, so a later signal does
// not come here through it.
void PluginManager::OnAdmobInitialized() { startup_->LoadNextScene(); }
// Outside the start scene this loads nothing, but still starts the other services when a network
// is reachable.
void PluginManager::LoadNextScene() { startup_->LoadNextScene(); }
void PluginManager::OnDataLoaded() { startup_->OnDataLoaded(); }
// The signal is static, so handlers connected to it outlive any single hub.
engine::Signal<>& PluginManager::servicesStarted() { return HubStartup::servicesStarted(); }

std::chrono::system_clock::time_point PluginManager::CurrentDateTime() const {
  // With currentDateTime at 12:00:00 and 90.5 seconds since start, the result is 12:01:30.5. The
  // cast is needed because a duration in double does not convert implicitly to the clock's integer
  // ticks. Until start-up has set currentDateTime, the sum counts from the clock's epoch.
  return currentDateTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(engine::Time::realtimeSinceStartup()));
}

std::optional<std::chrono::system_clock::time_point> PluginManager::ParseServerTime(std::string_view text) {
  return ServerTime::Parse(text);
}

// -----------------------------------------------------------------------------------------
// Dialogs
// -----------------------------------------------------------------------------------------

void PluginManager::OnEnable() { HubDialogs::ConnectBridgeFlows(); }
void PluginManager::ShowSharePopUp() { HubDialogs::ShowSharePopUp(); }
void PluginManager::ShowSharePopUp(int levelNumber) { HubDialogs::ShowSharePopUp(levelNumber); }
void PluginManager::ShowRatePopUp() { HubDialogs::ShowRatePopUp(); }
void PluginManager::ShowRatePopUp(int levelNumber) { HubDialogs::ShowRatePopUp(levelNumber); }
void PluginManager::RateUS() { HubDialogs::RateUS(); }
bool PluginManager::IsRated() const { return HubDialogs::IsRated(); }

void PluginManager::ShowPromoPage(const std::string& message, const std::string& positive,
                                  const std::string& negative) {
  HubDialogs::ShowPromoPage(message, positive, negative);
}

void PluginManager::OnPromoCodeSuccess(int gift) { HubDialogs::OnPromoCodeSuccess(gift); }
// The bridge's ExitPage hook also lands here, so its answer and a direct call take the same path.
void PluginManager::ExitPage() { HubDialogs::ExitPage(); }
void PluginManager::MoreGames() { HubDialogs::MoreGames(); }

// The text is taken by value so that the routine owns it across the wait; a reference could
// outlive the caller's string.
engine::Routine PluginManager::ShowDelayToast(float delay, std::string text) {
  co_await engine::WaitForSeconds{delay};
  // The hub may have gone during the wait, so Instance is read afresh: a newer hub shows the
  // toast, and with none it is dropped.
  if (Instance) Instance->ShowToast(text);
}
