#pragma once

/// Advert source. Configuration lists hold 0 to 6; NONE, LOADING and NEWREQUEST are states of
/// the advert slots and never stand in a document.
enum class ADS : int {
  KORVANE = 0,
  VELORA = 1,
  ADMOB = 2,
  VUNGLE = 3,
  IRONSOURCE = 4,
  FACEBOOK = 5,
  APPLOVIN = 6,
  NONE = 7,
  LOADING = 8,
  NEWREQUEST = 9,
};

/// Strategy for choosing the next advert network.
enum class ADSHOWINGTYPE : int {
  NORMAL = 0,
  ROTATIONAL = 1,
  BACKUP_ROTATIONAL = 2,
};

/// Advert kind named by the documents; no record field has this type.
enum class ADTYPE : int {
  BANNER = 0,
  INTERSTITIAL = 1,
};

constexpr bool JsonEnumAccepts(ADS v) { return v >= ADS::KORVANE && v <= ADS::NEWREQUEST; }
constexpr bool JsonEnumAccepts(ADSHOWINGTYPE v) {
  return v >= ADSHOWINGTYPE::NORMAL && v <= ADSHOWINGTYPE::BACKUP_ROTATIONAL;
}
constexpr bool JsonEnumAccepts(ADTYPE v) { return v == ADTYPE::BANNER || v == ADTYPE::INTERSTITIAL; }

