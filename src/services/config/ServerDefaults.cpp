/*
 * Builds the default common and base records from constants and turns them into JSON texts. Each
 * call fills a fresh record, DefaultServerDocuments serialises the pair, and
 * CreateDefaultServerJSON also logs them. Links on the maker's file host carry the server mark,
 * which stays in place until ServerDataHandler reads a document and inserts its address.
 */
#include "services/config/ServerDefaults.h"

#include "platform/core/Log.h"
#include "services/startup/ServiceAddresses.h"

namespace {

// The maker's other games, in the order the cross-promotion shows them.
const std::vector<std::string> kMakerGames = {
    "com.korvane.harbourcrane",
    "com.korvane.skyferry",
    "com.korvane.tramtown",
};

// The maker's file host is the maker's server (tambrel-server) with its packaged pictures,
// wherever the game is told that server is.
const std::string kMakerFileHost = std::string(ServiceAddresses::kServerMark) + "/files";
constexpr const char* kPublisherFileHost = "https://pages.korvane-publishing.example";
constexpr const char* kShareLanding = "https://play.korvane.example/tambrel";
constexpr const char* kPromoCode = "TRAIN8K2";

}  // namespace

// The game list and file host are built during static initialisation, so another file's static
// initialiser must not call this.
CommonData DefaultCommonData() {
  CommonData common;
  common.MenuAd.excludeMenuAds = kMakerGames;
  const std::string advert = kMakerFileHost + "/main/ads/skyferry_ad.jpg";
  common.MenuAd.KorvaneAd.Landscape_Link = advert;
  common.MenuAd.KorvaneAd.Portrait_Link = advert;
  // Entry 1 is the game in the advert picture above; reordering kMakerGames would pair that
  // picture with another package.
  common.MenuAd.KorvaneAd.PackageName = kMakerGames[1];
  const std::string exitPage = std::string(kPublisherFileHost) + "/exit.html";
  common.ExitPage.Landscape_Link = exitPage;
  common.ExitPage.Portrait_Link = exitPage;
  common.MoreGames = kMakerGames[0];
  common.MiniMoreGames.isEnabled = false;
  common.MiniMoreGames.folderLocation = kMakerFileHost + "/allicons/";
  common.MiniMoreGames.miniGamesPkg = kMakerGames;
  common.MiniMoreGames.version = 0;
  return common;
}

BaseData DefaultBaseData() {
  BaseData base;
  // Each new request moves one entry on: with the two networks below, position 0 goes to 1, then 2
  // wraps to 0.
  base.InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  base.RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  // The advert coordinator consults these counts only under BACKUP_ROTATIONAL, where 0 would send
  // each new request to the first entry.
  base.BackupRotationalInterstitialAdsCount = 0;
  base.BackupRotationalRewardedAdsCount = 0;
  base.MenuAds = std::vector{ADS::ADMOB, ADS::KORVANE};
  // Only networks the game has an adapter for, so that every video button is served out of
  // the box.
  const std::vector<ADS> networks{ADS::VELORA, ADS::ADMOB};
  // Each list gets its own copy. With two entries, a chain of failed requests ends at the second
  // failure.
  base.VideoAds = networks;
  base.RewardVideoAds = networks;
  base.InterstitialAds = networks;
  base.Promo = {.isEnabled = true, .PromoCoins = 100, .PromoCode = kPromoCode};
  base.RatePopUp = {.isEnabled = false,
                    .levelNumbers = std::vector{3, 7, 10},
                    .message = "Love Tambrel - Running Game &#10;  Please Rate us!",
                    .Coins = 100,
                    .isNotNowButton = false};
  base.SharePopUp = {.levelNumbers = std::vector{5, 8, 9},
                     .message = "Love Tambrel - Running Game &#10;  Please Share!",
                     .Coins = 100};
  base.Share = {.FacebookShare = std::string(kShareLanding) + "/facebook",
                .WhatsAppShare = std::string(kShareLanding) + "/whatsapp",
                .TwitterShare = std::string(kShareLanding) + "/twitter"};
  // LoadServerData copies AdToAdDelay into the hub's lastShown; the level delays go to the
  // coordinator's timed interstitials, the completed one also serving pause to home.
  base.AdsDelay = {.AdToAdDelay = 30.0f, .LevelCompletedDelay = 1.0f, .LevelFailedDelay = 1.0f};
  base.isBannerAdAvailable = false;
  base.isMiniBannerAdAvailable = false;
  // While false, every failed level asks for an interstitial; when true, only those with an even
  // LevelFailCount do: 0, 2, 4.
  base.isalterAds = false;
  base.exitPageAdType = 0;
  return base;
}

ServerDocuments DefaultServerDocuments() {
  return {.common = WriteCommonData(DefaultCommonData()), .base = WriteBaseData(DefaultBaseData())};
}

ServerDocuments CreateDefaultServerJSON() {
  ServerDocuments documents = DefaultServerDocuments();
  engine::Debug::Log(documents.common);
  engine::Debug::Log(documents.base);
  return documents;
}

