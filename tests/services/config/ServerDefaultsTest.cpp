/*
 * Checks the built-in default configuration in its three forms: the records built in code, the
 * JSON texts made from them, and the packaged copies in the config folder of the assets. Some
 * tests pin single values, while others parse the texts back and compare whole records, so a
 * changed default has to be changed in the code and in the packaged copy alike. The last test ties
 * the packaged advert lists to a fixed set of networks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/settings/RecordingLog.h"
#include "services/config/ServerDataHandler.h"
#include "services/config/ServerDefaults.h"
#include "support/TestSupport.h"

namespace {

// A file that cannot be opened gives an empty text rather than an error. That text parses to no
// record, so the comparison with the defaults is what fails.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ServerDefaults, CommonDocumentPromotesTheMakersThreeGames) {
  const CommonData common = DefaultCommonData();
  ASSERT_TRUE(common.MenuAd.excludeMenuAds);
  // This list is the yardstick for the checks below: entry 0 must be the MoreGames target, entry 1
  // the menu advert's package, and the whole list the mini games.
  const std::vector<std::string>& games = *common.MenuAd.excludeMenuAds;
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(common.MenuAd.KorvaneAd.PackageName, games[1]);
  EXPECT_EQ(common.MoreGames, games[0]);
  // The dot tells a package name such as com.korvane.citybus from a publisher name such as Korvane
  // Games, which would lead to a store search instead of a game's page.
  EXPECT_NE(common.MoreGames->find('.'), std::string::npos);
  EXPECT_EQ(common.MiniMoreGames.miniGamesPkg, games);
  EXPECT_FALSE(common.MiniMoreGames.isEnabled);
  EXPECT_EQ(common.MiniMoreGames.version, 0);

  // Presence is asserted first because two empty optionals compare equal, and the next check would
  // then pass without any link.
  ASSERT_TRUE(common.MenuAd.KorvaneAd.Landscape_Link);
  EXPECT_EQ(common.MenuAd.KorvaneAd.Landscape_Link, common.MenuAd.KorvaneAd.Portrait_Link);
  EXPECT_NE(common.MenuAd.KorvaneAd.Landscape_Link->find("/main/ads/"), std::string::npos);
  ASSERT_TRUE(common.ExitPage.Landscape_Link);
  EXPECT_EQ(common.ExitPage.Landscape_Link, common.ExitPage.Portrait_Link);
  EXPECT_TRUE(common.ExitPage.Landscape_Link->ends_with("/exit.html"));
  ASSERT_TRUE(common.MiniMoreGames.folderLocation);
  EXPECT_TRUE(common.MiniMoreGames.folderLocation->ends_with("/allicons/"));
}

TEST(ServerDefaults, BaseDocumentValues) {
  const BaseData base = DefaultBaseData();
  EXPECT_EQ(base.InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  EXPECT_EQ(base.RewardedAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  EXPECT_EQ(base.BackupRotationalInterstitialAdsCount, 0);
  EXPECT_EQ(base.BackupRotationalRewardedAdsCount, 0);
  EXPECT_EQ(base.MenuAds, (std::vector{ADS::ADMOB, ADS::KORVANE}));
  // Vector equality covers the order too, so VELORA has to stand before ADMOB in all three lists.
  const std::vector networks{ADS::VELORA, ADS::ADMOB};
  EXPECT_EQ(base.VideoAds, networks);
  EXPECT_EQ(base.RewardVideoAds, networks);
  EXPECT_EQ(base.InterstitialAds, networks);

  EXPECT_TRUE(base.Promo.isEnabled);
  EXPECT_EQ(base.Promo.PromoCoins, 100);
  ASSERT_TRUE(base.Promo.PromoCode);
  ASSERT_EQ(base.Promo.PromoCode->size(), 8u);
  // The code itself is not pinned, only its form: eight characters, each a capital letter or a
  // digit.
  for (char c : *base.Promo.PromoCode) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;

  EXPECT_EQ(base.RatePopUp, (RatePopUp{.isEnabled = false,
                                       .levelNumbers = std::vector{3, 7, 10},
                                       .message = "Love Tambrel - Running Game &#10;  Please Rate us!",
                                       .Coins = 100,
                                       .isNotNowButton = false}));
  EXPECT_EQ(base.SharePopUp, (SharePopUp{.levelNumbers = std::vector{5, 8, 9},
                                         .message = "Love Tambrel - Running Game &#10;  Please Share!",
                                         .Coins = 100}));
  EXPECT_TRUE(base.Share.FacebookShare && base.Share.WhatsAppShare && base.Share.TwitterShare);
  EXPECT_EQ(base.AdsDelay, (AdsDelay{.AdToAdDelay = 30.0f, .LevelCompletedDelay = 1.0f, .LevelFailedDelay = 1.0f}));
  EXPECT_FALSE(base.isBannerAdAvailable);
  EXPECT_FALSE(base.isMiniBannerAdAvailable);
  EXPECT_FALSE(base.isalterAds);
  // Comparing with a freshly built value states that the defaults preset nothing in this part.
  EXPECT_EQ(base.version, Version{});
  EXPECT_EQ(base.ExitGame, ExitGame{});
  EXPECT_EQ(base.exitPageAdType, 0);
}

TEST(ServerDefaults, DocumentsReadBackAsTheDefaults) {
  const ServerDocuments documents = DefaultServerDocuments();
  EXPECT_EQ(ReadCommonData(documents.common), DefaultCommonData());
  EXPECT_EQ(ReadBaseData(documents.base), DefaultBaseData());
  // The line break in the prompt messages travels as the literal entity, not as a newline.
  EXPECT_NE(documents.base.find("Game &#10;  Please Rate us!"), std::string::npos);
}

TEST(ServerDefaults, CreateDefaultServerJsonLogsTheCommonDocumentFirst) {
  RecordingLog log;
  const ServerDocuments documents = CreateDefaultServerJSON();
  // Comparing the whole list also fixes the count: exactly two lines are logged, the common
  // document and then the base document.
  EXPECT_EQ(log.lines, (std::vector<std::string>{documents.common, documents.base}));
  EXPECT_EQ(documents.common, DefaultServerDocuments().common);
}

TEST(ServerDefaults, PackagedCopiesHoldTheDefaults) {
  const auto folder = testing_support::AssetsDir() / "config";
  const std::string common = ReadFile(folder / (std::string(ServerDataHandler::kPackagedCommonDataName) + ".txt"));
  const std::string base = ReadFile(folder / (std::string(ServerDataHandler::kPackagedBaseDataName) + ".txt"));
  EXPECT_EQ(ReadCommonData(common), DefaultCommonData());
  EXPECT_EQ(ReadBaseData(base), DefaultBaseData());
}

// A network without an adapter in the lists only ever fails; out of the box every listed one
// must be able to serve, so that the video buttons work with the packaged configuration.
TEST(ServerDefaults, PackagedAdvertListsNameOnlyNetworksTheGameHas) {
  const std::vector served{ADS::VELORA, ADS::ADMOB, ADS::IRONSOURCE, ADS::FACEBOOK};
  const auto folder = testing_support::AssetsDir() / "config";
  const auto base = ReadBaseData(ReadFile(folder / (std::string(ServerDataHandler::kPackagedBaseDataName) + ".txt")));
  ASSERT_TRUE(base);
  // MenuAds stays out of this loop: its default names KORVANE, which is not among the served
  // networks.
  for (const auto* list : {&base->RewardVideoAds, &base->InterstitialAds}) {
    // Each list is an optional, so it is checked for presence and then for at least one entry; an
    // empty list would pass the loop below without a single check.
    ASSERT_TRUE(*list && !(*list)->empty());
    for (ADS network : **list) {
      EXPECT_NE(std::find(served.begin(), served.end(), network), served.end()) << static_cast<int>(network);
    }
  }
}

}  // namespace
