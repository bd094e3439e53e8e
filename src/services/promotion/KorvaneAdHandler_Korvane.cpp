/*
 * Runs two coroutines over the server configuration. One compares a stored package name and day
 * with the configured advert, downloads the picture when it is out of date, and reports to the hub
 * whether or not a picture arrived. The other builds the links of each promoted game and hands
 * them to a DownloadMiniGamesTask, whose index names the files on the device. Without a loaded
 * configuration the first settles at once and the second ends with nothing fetched.
 */
#include "services/promotion/KorvaneAdHandler_Korvane.h"

#include <ctime>
#include <iomanip>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/web/Web.h"
#include "services/config/CommonData.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "services/promotion/DownloadMiniGamesTask.h"
#include "services/promotion/PromotionData.h"
#include "services/startup/InternetHandler.h"

namespace {

constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";
constexpr std::chrono::hours kOneDay{24};

// Gives "puzzle" for "com.example.puzzle", and the whole text when there is no dot.
std::string LastPart(const std::string& packageId) {
  const std::size_t dot = packageId.rfind('.');
  return dot == std::string::npos ? packageId : packageId.substr(dot + 1);
}

}  // namespace

void KorvaneAdHandler_Korvane::Awake() { Instance = this; }

void KorvaneAdHandler_Korvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void KorvaneAdHandler_Korvane::Initialize() { StartCoroutine(DownloadMenuAdPicture()); }

void KorvaneAdHandler_Korvane::DownloadMiniMoreGames() { StartCoroutine(DownloadMiniGames()); }

std::string KorvaneAdHandler_Korvane::TodayText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::Device::Now());
  std::tm local{};
  localtime_r(&now, &local);
  // Dropping the time of day makes two stored texts differ by whole days, which the freshness test
  // relies on.
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  std::ostringstream out;
  out << std::put_time(&local, kDateFormat);
  return out.str();
}

std::optional<std::chrono::system_clock::time_point> KorvaneAdHandler_Korvane::ParseDateText(const std::string& text) {
  // get_time fills in only the fields the format names, so the rest must start at zero for timegm
  // to read them.
  std::tm local{};
  std::istringstream in(text);
  in >> std::get_time(&local, kDateFormat);
  if (in.fail()) return std::nullopt;
  // Read as wall-clock time: a day across a daylight-saving change still counts as a whole day.
  return std::chrono::system_clock::from_time_t(timegm(&local));
}

bool KorvaneAdHandler_Korvane::IsAdPictureFresh(const std::string& packageName) {
  if (!engine::Settings::HasKey(PREVIOUS_PKG) || engine::Settings::GetString(PREVIOUS_PKG) != packageName) return false;
  if (!engine::Settings::HasKey(LAST_DOWNLOAD_TIME)) return false;
  const auto today = ParseDateText(TodayText());
  const auto stored = ParseDateText(engine::Settings::GetString(LAST_DOWNLOAD_TIME));
  if (!today || !stored) return false;
  // Both sides are midnights, so the difference is 0 hours on the same day and 24 on the next,
  // which already fails the test: a picture fetched at 23:50 is stale ten minutes later.
  return *today - *stored < kOneDay;
}

std::string KorvaneAdHandler_Korvane::MiniGamePictureLink(const std::string& folderLocation,
                                                          const std::string& packageId, bool portrait) {
  // No separator is inserted, so the folder must bring its own: "ads/" with "com.example.puzzle"
  // gives "ads/puzzle_L.jpg" in landscape.
  return folderLocation + LastPart(packageId) + (portrait ? ".jpg" : "_L.jpg");
}

std::string KorvaneAdHandler_Korvane::MiniGameIconLink(const std::string& folderLocation,
                                                       const std::string& packageId) {
  return folderLocation + LastPart(packageId) + "_I.png";
}

engine::Routine KorvaneAdHandler_Korvane::DownloadMenuAdPicture() {
  const CommonData* common = ServerDataHandler::Common();
  const std::string package = common ? common->MenuAd.KorvaneAd.PackageName.value_or("") : "";
  if (!common || IsAdPictureFresh(package) || !engine::Device::internetReachable()) {
    OnAdPictureSettled();
    co_return;
  }
  const auto& advert = common->MenuAd.KorvaneAd;
  const std::optional<std::string>& link = promotion_services::IsPortrait() ? advert.Portrait_Link : advert.Landscape_Link;
  engine::Web* web = engine::Web::Current();
  if (!link || !web) {
    OnAdPictureSettled();
    co_return;
  }
  // The address is fetched as configured: an https link stays https, so that what is shown
  // comes from the host the configuration names.
  auto request = web->Download(*link, promotion_services::DataFile(promotion_services::kMenuAdFile));
  // Start-up waits for this picture, so a server that never answers must not hold it.
  float waited = 0.0f;
  co_await InternetHandler::AwaitWithin(request, InternetHandler::RequestTimeOut(), waited);
  if (request->error().empty()) {
    // Written on success alone: a failed transfer leaves the old entries, so the next Initialize
    // finds the picture stale and tries again.
    engine::Settings::SetString(LAST_DOWNLOAD_TIME, TodayText());
    engine::Settings::SetString(PREVIOUS_PKG, package);
  } else {
    // Start-up goes on without a fresh picture; the advert page skips a missing one.
    engine::Debug::Log("Start-up advert picture not downloaded: " + request->error());
  }
  OnAdPictureSettled();
}

void KorvaneAdHandler_Korvane::OnAdPictureSettled() {
  // Set first, so hub code run by the call below already sees it.
  isIntialized = true;
  if (PluginManager::Instance) PluginManager::Instance->OnKorvaneAdLoaded();
}

engine::Routine KorvaneAdHandler_Korvane::DownloadMiniGames() {
  const CommonData* common = ServerDataHandler::Common();
  if (!common || !common->MiniMoreGames.miniGamesPkg) co_return;
  // A copy: the configuration may be replaced while the frames pass.
  const std::vector<std::string> games = *common->MiniMoreGames.miniGamesPkg;
  const std::string folder = common->MiniMoreGames.folderLocation.value_or("");
  const bool portrait = promotion_services::IsPortrait();
  for (std::size_t i = 0; i < games.size(); ++i) {
    // The local pointer goes at the end of each turn; from then on the transfer's callback keeps
    // the task alive.
    auto task = std::make_shared<DownloadMiniGamesTask>(MiniGamePictureLink(folder, games[i], portrait),
                                                        MiniGameIconLink(folder, games[i]), games[i],
                                                        static_cast<int>(i));
    task->DownloadFile();
    // Spaces out the starts only; nothing here waits for a game's transfers, so several may
    // overlap.
    co_await engine::NextFrame{};
  }
}
