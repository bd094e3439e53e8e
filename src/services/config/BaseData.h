#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "services/config/AdEnums.h"
#include "services/config/JsonField.h"

// The base document: this game's own settings. Texts and lists are absent until a document
// gives them; nested records read as all-initial when missing.

struct Promo {
  bool isEnabled = false;
  /// Gold granted once for the correct code.
  int PromoCoins = 0;
  /// Compared without regard to letter case.
  std::optional<std::string> PromoCode;

  bool operator==(const Promo&) const = default;
};

constexpr auto JsonFieldsOf(const Promo*) {
  return std::tuple{
      engine::JsonField{"isEnabled", &Promo::isEnabled},
      engine::JsonField{"PromoCoins", &Promo::PromoCoins},
      engine::JsonField{"PromoCode", &Promo::PromoCode},
  };
}

/// Links handed to native sharing; the Facebook link also serves Instagram.
struct Share {
  std::optional<std::string> FacebookShare;
  std::optional<std::string> WhatsAppShare;
  std::optional<std::string> TwitterShare;

  bool operator==(const Share&) const = default;
};

constexpr auto JsonFieldsOf(const Share*) {
  return std::tuple{
      engine::JsonField{"FacebookShare", &Share::FacebookShare},
      engine::JsonField{"WhatsAppShare", &Share::WhatsAppShare},
      engine::JsonField{"TwitterShare", &Share::TwitterShare},
  };
}

struct RatePopUp {
  /// The in-game rate prompt and the native rate dialog are offered only when set.
  bool isEnabled = false;
  /// Level numbers at which the rate prompt is offered.
  std::optional<std::vector<int>> levelNumbers;
  std::optional<std::string> message;
  int Coins = 0;
  /// The in-game prompt shows its "later" button only when set.
  bool isNotNowButton = false;

  bool operator==(const RatePopUp&) const = default;
};

constexpr auto JsonFieldsOf(const RatePopUp*) {
  return std::tuple{
      engine::JsonField{"isEnabled", &RatePopUp::isEnabled},
      engine::JsonField{"levelNumbers", &RatePopUp::levelNumbers},
      engine::JsonField{"message", &RatePopUp::message},
      engine::JsonField{"Coins", &RatePopUp::Coins},
      engine::JsonField{"isNotNowButton", &RatePopUp::isNotNowButton},
  };
}

struct SharePopUp {
  /// Level numbers at which the share dialog is offered.
  std::optional<std::vector<int>> levelNumbers;
  std::optional<std::string> message;
  int Coins = 0;

  bool operator==(const SharePopUp&) const = default;
};

constexpr auto JsonFieldsOf(const SharePopUp*) {
  return std::tuple{
      engine::JsonField{"levelNumbers", &SharePopUp::levelNumbers},
      engine::JsonField{"message", &SharePopUp::message},
      engine::JsonField{"Coins", &SharePopUp::Coins},
  };
}

/// Advert pacing, all in seconds.
struct AdsDelay {
  /// Least time between AdMob interstitial loads on game pages; also the counter's start value.
  float AdToAdDelay = 0.0f;
  float LevelCompletedDelay = 0.0f;
  float LevelFailedDelay = 0.0f;

  bool operator==(const AdsDelay&) const = default;
};

constexpr auto JsonFieldsOf(const AdsDelay*) {
  return std::tuple{
      engine::JsonField{"AdToAdDelay", &AdsDelay::AdToAdDelay},
      engine::JsonField{"LevelCompletedDelay", &AdsDelay::LevelCompletedDelay},
      engine::JsonField{"LevelFailedDelay", &AdsDelay::LevelFailedDelay},
  };
}

/// The published version; a running app whose version text differs from armv7 offers the update.
struct Version {
  std::optional<std::string> armv7;
  std::optional<std::string> x86;

  bool operator==(const Version&) const = default;
};

constexpr auto JsonFieldsOf(const Version*) {
  return std::tuple{
      engine::JsonField{"armv7", &Version::armv7},
      engine::JsonField{"x86", &Version::x86},
  };
}

/// The game advertised on the in-game exit page.
struct ExitGame {
  /// URL of the picture, downloaded once after the configuration is loaded.
  std::optional<std::string> gameLink;
  /// Opened in the store when the picture is clicked.
  std::optional<std::string> gamePackage;

  bool operator==(const ExitGame&) const = default;
};

constexpr auto JsonFieldsOf(const ExitGame*) {
  return std::tuple{
      engine::JsonField{"gameLink", &ExitGame::gameLink},
      engine::JsonField{"gamePackage", &ExitGame::gamePackage},
  };
}

struct BaseData {
  ADSHOWINGTYPE InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  ADSHOWINGTYPE RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  /// Under BACKUP_ROTATIONAL: how many leading entries of InterstitialAds rotate.
  int BackupRotationalInterstitialAdsCount = 0;
  /// The same for RewardVideoAds.
  int BackupRotationalRewardedAdsCount = 0;
  /// The first entry picks the start-up advert network; must not be empty.
  std::optional<std::vector<ADS>> MenuAds;
  std::optional<std::vector<ADS>> VideoAds;
  /// Networks for rewarded videos, in order of preference.
  std::optional<std::vector<ADS>> RewardVideoAds;
  /// Networks for interstitials, in order of preference.
  std::optional<std::vector<ADS>> InterstitialAds;
  ::Promo Promo;
  ::Share Share;
  ::RatePopUp RatePopUp;
  ::SharePopUp SharePopUp;
  ::AdsDelay AdsDelay;
  bool isBannerAdAvailable = false;
  bool isMiniBannerAdAvailable = false;
  Version version;
  /// Alternate the level-failed interstitials.
  bool isalterAds = false;
  ::ExitGame ExitGame;
  /// The top-level back button with internet: 0 native exit dialog, 1 toggles the exit web
  /// page, 2 the hub's exit page; any other value does nothing.
  int exitPageAdType = 0;

  bool operator==(const BaseData&) const = default;
};

constexpr auto JsonFieldsOf(const BaseData*) {
  return std::tuple{
      engine::JsonField{"InterstitialAdsShowingType", &BaseData::InterstitialAdsShowingType},
      engine::JsonField{"RewardedAdsShowingType", &BaseData::RewardedAdsShowingType},
      engine::JsonField{"BackupRotationalInterstitialAdsCount", &BaseData::BackupRotationalInterstitialAdsCount},
      engine::JsonField{"BackupRotationalRewardedAdsCount", &BaseData::BackupRotationalRewardedAdsCount},
      engine::JsonField{"MenuAds", &BaseData::MenuAds},
      engine::JsonField{"VideoAds", &BaseData::VideoAds},
      engine::JsonField{"RewardVideoAds", &BaseData::RewardVideoAds},
      engine::JsonField{"InterstitialAds", &BaseData::InterstitialAds},
      engine::JsonField{"Promo", &BaseData::Promo},
      engine::JsonField{"Share", &BaseData::Share},
      engine::JsonField{"RatePopUp", &BaseData::RatePopUp},
      engine::JsonField{"SharePopUp", &BaseData::SharePopUp},
      engine::JsonField{"AdsDelay", &BaseData::AdsDelay},
      engine::JsonField{"isBannerAdAvailable", &BaseData::isBannerAdAvailable},
      engine::JsonField{"isMiniBannerAdAvailable", &BaseData::isMiniBannerAdAvailable},
      engine::JsonField{"version", &BaseData::version},
      engine::JsonField{"isalterAds", &BaseData::isalterAds},
      engine::JsonField{"ExitGame", &BaseData::ExitGame},
      engine::JsonField{"exitPageAdType", &BaseData::exitPageAdType},
  };
}

/// Reads the base document; nothing (logged) when the text is not a JSON object.
std::optional<BaseData> ReadBaseData(std::string_view text);
std::string WriteBaseData(const BaseData& record);

