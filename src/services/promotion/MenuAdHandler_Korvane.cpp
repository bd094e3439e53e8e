/*
 * Decides at start-up whether an advert is shown and then loads the next scene. Start either goes
 * straight on when the internet is not reachable or lets LoadMenuAd walk the configured list
 * through TryAd, one entry at a time. An interstitial reports its end through a signal, while the
 * picture panel ends in Close, which the back button and a return from the background also reach.
 * These paths meet in LoadGameScene, which may first wait for a cloud sync and be called again
 * when it finishes. The leaving_ flag makes sure that only one call gets as far as loading a
 * scene.
 */
#include "services/promotion/MenuAdHandler_Korvane.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/CallMethod.h"
#include "platform/ui/StackManager.h"
#include "services/ads/AdmobHandler_Korvane.h"
#include "services/ads/VeloraAdsHandler_Korvane.h"
#include "services/config/CommonData.h"
#include "services/config/ServerDataHandler.h"
#include "services/playgames/PlayGamesAccount.h"
#include "services/hub/PluginManager.h"
#include "services/promotion/KorvaneAdHandler_Korvane.h"
#include "services/promotion/PromotionData.h"
#include "state/GameData.h"
#include "state/GameDataHandler.h"

namespace {

constexpr int kBaseSceneIndex = 1;

const std::vector<ADS>* MenuAds() {
  const BaseData* base = ServerDataHandler::Base();
  return base && base->MenuAds ? &*base->MenuAds : nullptr;
}

// A configuration without an exclusion list excludes no app; otherwise this app's own identifier
// is looked up in it.
bool Excluded(const CommonData& common) {
  const auto& excluded = common.MenuAd.excludeMenuAds;
  return excluded && std::find(excluded->begin(), excluded->end(), engine::Device::appIdentifier()) != excluded->end();
}

}  // namespace

void MenuAdHandler_Korvane::Awake() {
  Instance = this;
  callMethod = std::make_shared<engine::CallMethod>();
  // The entry is made once and kept, because PopBackEntry recognises it on the stack by comparing
  // this same pointer.
  callMethod->fun = [this] { Close(); };
}

void MenuAdHandler_Korvane::Start() {
  if (AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance) {
    interstitialClosed_ = admob->interstitialClosedInBaseScene().Connect([this] { LoadGameScene(); });
  }
  // A cloud-data sign-in, when something asks for one, hands the start-up back here.
  if (PlayGamesAccount* playGames = PlayGamesAccount::Current()) {
    cloudSyncFinished_ = playGames->cloudSyncFinished().Connect([this] { LoadGameScene(); });
  }
  if (engine::Device::internetReachable()) {
    LoadMenuAd();
  } else {
    LoadGameScene();
  }
}

void MenuAdHandler_Korvane::OnDestroy() {
  // A newer page may already have registered itself, so only the registered one clears the
  // pointer.
  if (Instance == this) Instance = nullptr;
}

void MenuAdHandler_Korvane::OnApplicationPause(bool paused) {
  // Back from the background with the advert up: the player has seen enough of it.
  if (!paused && MenuAd && MenuAd->activeSelf() &&
      engine::SceneManager::GetActiveScene().buildIndex == kBaseSceneIndex) {
    Close();
  }
}

void MenuAdHandler_Korvane::LoadMenuAd() {
  const CommonData* common = ServerDataHandler::Common();
  // isAdLoaded is static and outlives the page, so a second visit in the same run goes straight
  // on.
  if (!common || Excluded(*common) || isAdLoaded) {
    GoOnOffline();
    return;
  }
  const std::vector<ADS>* ads = MenuAds();
  TotalAdsCount = ads ? static_cast<int>(ads->size()) : 0;
  TryAd(PresentAdIndex);
}

void MenuAdHandler_Korvane::TryAd(int index) {
  const std::vector<ADS>* ads = MenuAds();
  // Past the last entry, or an entry no advert belongs to: nothing will be shown.
  if (!ads || index >= TotalAdsCount || index >= static_cast<int>(ads->size())) {
    GoOnOffline();
    return;
  }
  switch ((*ads)[static_cast<std::size_t>(index)]) {
    case ADS::ADMOB:
      if (engine::SceneManager::GetActiveScene().buildIndex != kBaseSceneIndex) {
        // Outside the base scene an AdMob entry ends the walk; the entries after it are not tried.
        GoOnOffline();
      } else if (!TryAdmob()) {
        // The index grows with each failed try, so the recursion stops at the end of the list.
        // With ADMOB then KORVANE and no interstitial ready, entry 0 fails, PresentAdIndex becomes
        // 1 and the picture is tried.
        PresentAdIndex = index + 1;
        TryAd(PresentAdIndex);
      }
      return;
    case ADS::KORVANE:
      // The routine does not return to the list: when it has no picture to show it leaves the page
      // by itself.
      StartCoroutine(LoadKorvaneAd());
      isAdLoaded = true;
      return;
    default:
      GoOnOffline();
      return;
  }
}

bool MenuAdHandler_Korvane::TryAdmob() {
  AdmobHandler_Korvane* admob = AdmobHandler_Korvane::Instance;
  if (!admob || !admob->IsInterstitialLoaded()) return false;
  admob->ShowInterstitial();
  isAdLoaded = true;
  return true;
}

engine::Routine MenuAdHandler_Korvane::LoadKorvaneAd() {
  const std::string picture = promotion_services::DataFile(promotion_services::kMenuAdFile);
  const CommonData* common = ServerDataHandler::Common();
  const std::string package = common ? common->MenuAd.KorvaneAd.PackageName.value_or("") : "";
  std::error_code ignored;
  // The overload with an error code returns false instead of throwing, so a path that cannot be
  // checked counts as a missing picture.
  if (!std::filesystem::exists(picture, ignored) || promotion_services::IsInstalled(package)) {
    GoOnOffline();
    co_return;
  }
  ShowPanel(picture);
}

void MenuAdHandler_Korvane::ShowPanel(const std::string& picture) {
  menuAdTexture = picture;
  if (menuAd) {
    menuAd->SetSprite(picture);
    if (auto* rect = menuAd->GetComponent<engine::RectTransform>()) {
      // With a pictureScale of 1.5 the portrait picture becomes 507 by 900.
      rect->SetSizeDelta((promotion_services::IsPortrait() ? kPortraitPicture : kLandscapePicture) * pictureScale);
    }
  }
  if (MenuAd) MenuAd->SetActive(true);
  PushBackEntry();
}

void MenuAdHandler_Korvane::PushBackEntry() { engine::StackManager::PushUnlessOnTop(callMethod); }

void MenuAdHandler_Korvane::PopBackEntry() {
  engine::StackManager* stack = engine::StackManager::Current();
  // Only the top entry is removed, and only if it is ours; an entry pushed above it by another
  // page stays in place.
  if (stack && !stack->pages.empty() && stack->pages.back() == callMethod) stack->pages.pop_back();
}

void MenuAdHandler_Korvane::OnAdClick() {
  const CommonData* common = ServerDataHandler::Common();
  if (common && common->MenuAd.KorvaneAd.PackageName) promotion_services::OpenStorePage(*common->MenuAd.KorvaneAd.PackageName);
}

void MenuAdHandler_Korvane::Close() {
  GoOnOffline();
  if (MenuAd) MenuAd->SetActive(false);
  PopBackEntry();
}

void MenuAdHandler_Korvane::GoOnOffline() {
  if (leaving_) return;
  // The local record comes first because LoadGameScene reads its stored version to decide on the
  // download.
  if (GameDataHandler::Instance) GameDataHandler::Instance->NoInternetLoadGameData();
  LoadGameScene();
}

void MenuAdHandler_Korvane::LoadGameScene() {
  if (leaving_) return;
  // Before the main scene the cloud copy of the game data is settled, once, for a player whose
  // play-games account signs in by itself; the sync's end comes back here.
  if (!cloudSyncAsked_) {
    // Set before asking, so that the call made when the sync finishes passes this block instead of
    // asking again.
    cloudSyncAsked_ = true;
    PlayGamesAccount* playGames = PlayGamesAccount::Current();
    if (playGames && playGames->SyncCloudDataAtStart()) return;
  }
  // Never cleared on this page, so later calls from a signal, the back button or Close return at
  // once.
  leaving_ = true;
  const CommonData* common = ServerDataHandler::Common();
  const GameData* data = promotion_services::LocalGameData();
  // The versions are compared for difference, not order, so going back to an earlier set also
  // starts a download.
  if (promotion_services::HubOnline() && common && data && common->MiniMoreGames.version != data->miniMoregamesVersion &&
      KorvaneAdHandler_Korvane::Instance) {
    KorvaneAdHandler_Korvane::Instance->DownloadMiniMoreGames();
  }
  if (VeloraAdsHandler_Korvane::Instance) VeloraAdsHandler_Korvane::Instance->Initialize();
  PluginManager* hub = PluginManager::Instance;
  if (!hub || hub->NextScene.empty()) {
    engine::Debug::LogError("MenuAdHandler_Korvane: no next scene to load");
    return;
  }
  // The empty test on loginPageDue must precede the call, since calling an empty std::function
  // throws.
  const bool loginDue = !loginScene.empty() && loginPageDue && loginPageDue();
  engine::SceneManager::LoadScene(loginDue ? loginScene : hub->NextScene);
}
