#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "services/ads/RewardType_Korvane.h"
#include "services/analytics/Page.h"
#include "services/config/AdEnums.h"
#include "services/native/NativeShare.h"

class AdvertCoordinator;
class HubStartup;
struct ServerDocuments;

/// The service hub: one per app run, made in the start scene, kept across every scene load
/// and reachable through Instance. Game pages reach every service through it by the names
/// below; each duty lives in its own class (AdvertCoordinator, HubStartup, HubDialogs,
/// PlayGamesReports, ServerTime), to which the hub's operations hand over. Each operation does
/// nothing (or the documented fallback) when the service behind it is absent.
class PluginManager : public engine::Component {
 public:
  PluginManager();
  ~PluginManager() override;

  // ---------------------------------------------------------------------------------------
  // Shared instance
  // ---------------------------------------------------------------------------------------

  /// The hub made last and not yet destroyed; null when there is none.
  static inline PluginManager* Instance = nullptr;

  // ---------------------------------------------------------------------------------------
  // Connectivity and pacing
  // ---------------------------------------------------------------------------------------

  /// Result of the connectivity check at start-up; read by nearly every service operation.
  bool isInternetAvailable = false;
  /// Seconds since the last AdMob interstitial finished loading; grows by the frame time
  /// every frame. Set to AdsDelay.AdToAdDelay when the configuration arrives.
  float lastShown = 0.0f;

  // ---------------------------------------------------------------------------------------
  // Advert state
  // ---------------------------------------------------------------------------------------

  /// Interstitial slot: NONE, LOADING, NEWREQUEST, or the network holding a ready advert.
  ADS LoadedAd = ADS::NONE;
  /// Position in InterstitialAds of the network last asked.
  int RequestInterstitialIndex = 0;
  int BackupRotationalInterstitialAdsCountInGame = 0;
  /// Rewarded slot, same values as LoadedAd.
  ADS LoadedRewardedAd = ADS::NONE;
  /// Position in RewardVideoAds of the network last asked.
  int RewardedVideoAdIndex = 0;
  int BackupRotationalRewardedAdsCountInGame = 0;
  /// Size of RewardVideoAds when the last video was shown.
  int RewardedVideoAdsCount = 0;
  /// Purpose of the rewarded video being shown.
  RewardType_Korvane RewardPlacement = RewardType_Korvane::Revive;

  /// Rotation positions, one per app run (not per hub).
  static inline int RotationInterstitialAdsPreference = -1;
  static inline int RotationRewardedAdsPreference = -1;

  // ---------------------------------------------------------------------------------------
  // Advert requests
  // ---------------------------------------------------------------------------------------

  /// Starts getting an interstitial ready by the configured strategy.
  void RequestInterstitial();
  /// Asks the network at this position of InterstitialAds, when the slot is free.
  void RequestInterstitial(int index);
  void RequestRotationInterstitialAd();
  /// Starts getting a rewarded video ready by the configured strategy (only online).
  void RequestRewardedVideoAd();
  /// Asks the network at this position of RewardVideoAds, when online and the slot is free.
  void RequestRewardedVideoAd(int index);
  void RequestRotationRewardedAd();

  /// Interstitial failure step, run by an adapter whose network failed: asks the next network
  /// by the strategy. A chain of failures ends, leaving the slot NEWREQUEST, once it has
  /// failed as many times as the list is long.
  void OnInterstitialAdFailed();
  /// The same for rewarded videos.
  void OnRewardedAdFailed();

  // ---------------------------------------------------------------------------------------
  // Advert showing
  // ---------------------------------------------------------------------------------------

  /// Shows the ready video for purpose; its reward follows only when it is watched to the
  /// end. Offline, or with nothing ready, a toast says why instead.
  void ShowRewardedVideoAd(RewardType_Korvane purpose);
  /// Shows the ready interstitial at once, if there is one (online only). No new request
  /// follows.
  void ShowInterstialAd();
  /// An interstitial after a failed level; with isalterAds only every other failure of the
  /// app run (the first, third, ...).
  void ShowLevelFailedInterstitialAd();
  /// An interstitial after a completed level or when leaving the result page.
  void ShowLevelCompletedInterstitialAd();
  /// An interstitial after leaving a paused run for the menu.
  void ShowPauseToHomeInterstitalAd();

  /// An adapter's video was watched to its end. Callable from any thread: the reward is
  /// delivered on the game thread, at most once per video shown.
  void OnRewardedVideoFinished();
  /// An adapter's video was closed before its end: no reward, a new video is requested.
  void OnRewardVideoMiddleClosed();

  // ---------------------------------------------------------------------------------------
  // Configuration tool
  // ---------------------------------------------------------------------------------------

  /// Writes the default common and base documents to the log and returns them; nothing in
  /// the running game calls it (callers include services/config/ServerDefaults.h).
  ServerDocuments CreateDefaultServerJSON();

  // ---------------------------------------------------------------------------------------
  // Toasts of the advert operations
  // ---------------------------------------------------------------------------------------

  /// Where the advert operations' toasts go, as English text (the toast panel looks up the
  /// current language). The native bridge points it at the game's toast while it exists.
  /// Empty: the toasts are skipped.
  static inline std::function<void(const std::string&)> toastSink;

  // ---------------------------------------------------------------------------------------
  // Analytics
  // ---------------------------------------------------------------------------------------

  /// Page events, forwarded to the analytics dispatcher; nothing happens when it is absent.
  void SetReachedPage(Page page);
  void SetReachedPage(std::string_view name);
  void SetReachedPage(Page page, int level);
  void SetReachedPage(std::string_view name, int level);

  // ---------------------------------------------------------------------------------------
  // Play games
  // ---------------------------------------------------------------------------------------

  // Each goes to the registered play-games account (PlayGamesAccount::Current) and does
  // nothing without it.

  /// Signs in, then opens the service's leaderboards page (the menu's leaderboard button).
  void ShowLeaderboard();
  /// Signs in, then opens the service's achievements page (the menu's achievements button).
  void ShowAcheivments();
  /// A sign-in toggle: signs out when signed in, else signs in with no follow-up.
  void GoogleSignIn();
  /// A sign-in with no follow-up, for a scene to run when it starts.
  void GoogleSignInOnStart();
  /// Reports score to the leaderboard id. Dropped, not queued, while offline. Without the
  /// handler it goes straight to the play-games client in use, if any.
  void PushScoreToLeaderboard(const std::string& id, std::int64_t score);
  /// Unlocks the achievement id (progress 100); dropped and forwarded the same way.
  void UnlockAchievment(const std::string& id);

  /// The handler's word after every sign-in attempt and after a sign-out; logged.
  void OnSignIn(bool success);
  void OnSignOut();

 protected:
  /// Registers the shared instance and keeps the hub across scene changes.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<AdvertCoordinator> adverts_;
  std::unique_ptr<HubStartup> startup_;

  // ---------------------------------------------------------------------------------------
  // Native bridge
  // ---------------------------------------------------------------------------------------

 public:
  // Each does nothing while the native bridge does not exist.
  void ShowLoading();
  void DismissLoading();
  /// No advert could be found: the loading indicator goes.
  void OnNoAdsFound();
  void NativeShare(::NativeShare target);
  /// The game's toast: on the toast panel when there is one, else the native toast.
  void ShowToast(const std::string& text);

  // ---------------------------------------------------------------------------------------
  // Start-up
  // ---------------------------------------------------------------------------------------

 protected:
  /// Starts the connectivity check that opens start-up, when the start scene has put the
  /// checker (InternetHandler) beside the hub.
  void Start() override;

 public:
  // Set by the start scene before the hub's first frame.
  std::string CommonDataURL;
  std::string BaseDataURL;
  /// The game runs in portrait: portrait links and picture sizes are chosen.
  bool isPotraitGame = false;
  /// Scene that follows the start-up advert and the login page.
  std::string NextScene;
  /// Base address of the maker's time service; "/time.php" is asked there.
  std::string TimeServiceHost;
  /// Server time at start-up; the device clock when the time service could not be asked.
  std::chrono::system_clock::time_point currentDateTime{};
  /// File of the exit-game advert picture (an Image sprite path); empty until its download
  /// has succeeded.
  std::string gameExitTexture;
  /// Where the exit-game advert picture is kept, in the persistent-data folder.
  static constexpr const char* kExitTextureFile = "/exit_game.jpg";

  /// The connectivity check's answer: keeps it, asks the server time and starts loading the
  /// configuration (offline, the game data comes from the device first).
  void OnInternetChecked(bool isConnected);
  /// Starts loading the two configuration documents.
  void RequestingServerData();
  /// Both documents are handled: picks up the pacing delay, fetches the exit picture and
  /// goes on to the update check.
  void OnServerDataLoaded();
  void StartupInitializeTasks();
  /// Online with a base document whose version differs from the app's: the update dialog,
  /// where start-up waits for an answer. Otherwise ContinueToGame.
  void CheckGameUpdatedVersion();
  void ShowUpdateVersionDailog();
  void OnUpdateVersionCancel();
  /// Starts the start-up advert network named first in MenuAds, or loads the next scene.
  void ContinueToGame();
  /// The maker's start-up advert is ready.
  void OnKorvaneAdLoaded();
  /// AdMob's first interstitial loaded or failed while the start scene was active.
  void OnAdmobInitialized();
  /// Starts the other services when any network is reachable, then loads "BaseScene".
  void LoadNextScene();
  /// Starts the other services; the social network follows on the game thread's queue
  /// through servicesStarted.
  void OnDataLoaded();
  /// Raised on the game thread's queue after OnDataLoaded has started the services; the
  /// social network's handler initialises here.
  static engine::Signal<>& servicesStarted();
  /// currentDateTime plus the seconds since the app started.
  std::chrono::system_clock::time_point CurrentDateTime() const;
  /// Reads the time service's answer "dd-mm-yyyy#HH:MM:SS"; nothing when it is not of that
  /// form.
  static std::optional<std::chrono::system_clock::time_point> ParseServerTime(std::string_view text);


  // ---------------------------------------------------------------------------------------
  // Dialogs
  // ---------------------------------------------------------------------------------------

 public:
  /// The share prompt (native alert, "Share" shares this app's store link); skipped without
  /// the base configuration or the native bridge.
  void ShowSharePopUp();
  /// The share prompt, only when levelNumber is one of the configured share levels.
  void ShowSharePopUp(int levelNumber);
  /// The native rate prompt; "Rate US" opens the store page and marks the game rated.
  void ShowRatePopUp();
  /// The rate prompt, only when enabled, levelNumber is a configured rate level and the game
  /// has not been rated.
  void ShowRatePopUp(int levelNumber);
  /// Opens this app's page in the store app.
  void RateUS();
  /// True once the stored key "RATED" exists, whatever its value.
  bool IsRated() const;

  /// The promotion-code entry dialog with these texts; the entered code comes back to the
  /// native bridge, which checks it against the configured one.
  void ShowPromoPage(const std::string& message, const std::string& positive, const std::string& negative);
  /// Reward of a valid promotion code: gift gold, announced by the hub's toast "Promo Code
  /// Applied Successfully..!" instead of the usual gold toast.
  void OnPromoCodeSuccess(int gift);

  /// The configured way out of kind 2: the cross-promotion side icon goes and the scene's
  /// exit-game page, if it has one, opens.
  void ExitPage();
  /// Opens the configured more-games link: a package's store page, or the publisher search.
  void MoreGames();
  /// A routine of the hub (start it with StartCoroutine): waits delay seconds of game time,
  /// then shows text through ShowToast.
  engine::Routine ShowDelayToast(float delay, std::string text);

 protected:
  /// Connects the native bridge's answers to the dialog flows above, unless hooks are set.
  void OnEnable() override;
};
