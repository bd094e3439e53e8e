/*
 * Checks how the BaseData and CommonData documents are read from JSON text and written back.
 * Reading fails at two levels: a text that is not a JSON object, or nests too deep, gives no
 * result, while a single value of the wrong type or range leaves its field at the initial value,
 * logs the field's path and lets the rest be read. Missing keys and null keep the initial value as
 * well. RecordingLog gathers the errors so that the tests can count them and look for the path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/settings/RecordingLog.h"
#include "services/config/BaseData.h"
#include "services/config/CommonData.h"
#include "services/config/JsonFields.h"

namespace {

/// The promotion code as arrays nested depth levels deep: a value the code field cannot take.
std::string NestedPromoCode(int depth) {
  // The innermost array is empty, so depth 2 gives [[]], whose outer array has one element. The
  // depth must be at least 1: with 0 nothing follows the colon and the text is no longer JSON.
  return R"({"Promo": {"PromoCode": )" + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

// ordered_json keeps keys in the order they were added, which makes the written order testable;
// plain json would sort them.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

TEST(ConfigDocuments, EmptyObjectsReadAsInitialValues) {
  const auto base = ReadBaseData("{}");
  ASSERT_TRUE(base);
  EXPECT_EQ(*base, BaseData{});
  EXPECT_EQ(base->InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  EXPECT_EQ(base->RewardedAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  // An absent list is distinct from an empty one, so these fields test false instead of holding an
  // empty value.
  EXPECT_FALSE(base->MenuAds);
  EXPECT_FALSE(base->version.armv7);

  const auto common = ReadCommonData("{}");
  ASSERT_TRUE(common);
  EXPECT_EQ(*common, CommonData{});
  EXPECT_FALSE(common->MoreGames);
  EXPECT_FALSE(common->MenuAd.excludeMenuAds);
}

TEST(ConfigDocuments, ReadsEveryKindOfFieldAndIgnoresUnknownKeys) {
  // Enumerations arrive as integers: 2 is BACKUP_ROTATIONAL, [0, 2] gives KORVANE and ADMOB, and
  // [4, 5, 6] gives IRONSOURCE, FACEBOOK and APPLOVIN. The keys colour and somethingNew match no
  // field and are passed over, one inside a nested record and one at the top level.
  const auto base = ReadBaseData(R"({
    "RewardedAdsShowingType": 2,
    "BackupRotationalRewardedAdsCount": 3,
    "MenuAds": [0, 2],
    "RewardVideoAds": [4, 5, 6],
    "Promo": {"PromoCode": "ab12cd34", "PromoCoins": 250, "colour": "red"},
    "RatePopUp": {"levelNumbers": [2, 4], "isNotNowButton": true},
    "AdsDelay": {"AdToAdDelay": 12, "LevelFailedDelay": 0.25},
    "version": {"armv7": "1.4"},
    "exitPageAdType": 5,
    "somethingNew": {"deep": [1, 2, 3]}
  })");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  EXPECT_EQ(base->RewardedAdsShowingType, ADSHOWINGTYPE::BACKUP_ROTATIONAL);
  EXPECT_EQ(base->BackupRotationalRewardedAdsCount, 3);
  EXPECT_EQ(base->MenuAds, (std::vector{ADS::KORVANE, ADS::ADMOB}));
  EXPECT_EQ(base->RewardVideoAds, (std::vector{ADS::IRONSOURCE, ADS::FACEBOOK, ADS::APPLOVIN}));
  EXPECT_FALSE(base->InterstitialAds);
  // The document has no isEnabled here, so it stays false while its neighbours are filled; a
  // partly given record is not refused.
  EXPECT_EQ(base->Promo, (Promo{.isEnabled = false, .PromoCoins = 250, .PromoCode = "ab12cd34"}));
  EXPECT_EQ(base->RatePopUp.levelNumbers, (std::vector{2, 4}));
  EXPECT_TRUE(base->RatePopUp.isNotNowButton);
  EXPECT_FALSE(base->RatePopUp.isEnabled);
  // 12 and 0.25 have exact binary forms, so the floats can be compared for equality.
  EXPECT_EQ(base->AdsDelay, (AdsDelay{.AdToAdDelay = 12.0f, .LevelCompletedDelay = 0.0f, .LevelFailedDelay = 0.25f}));
  EXPECT_EQ(base->version.armv7, "1.4");
  EXPECT_FALSE(base->version.x86);
  EXPECT_EQ(base->exitPageAdType, 5);

  const auto common = ReadCommonData(R"({
    "MenuAd": {"excludeMenuAds": ["a.b", "c.d"], "KorvaneAd": {"PackageName": "c.d"}},
    "MoreGames": "SomePublisher",
    "MiniMoreGames": {"isEnabled": true, "version": 7, "miniGamesPkg": []}
  })");
  ASSERT_TRUE(common);
  EXPECT_EQ(common->MenuAd.excludeMenuAds, (std::vector<std::string>{"a.b", "c.d"}));
  EXPECT_EQ(common->MenuAd.KorvaneAd.PackageName, "c.d");
  EXPECT_FALSE(common->MenuAd.KorvaneAd.Portrait_Link);
  EXPECT_EQ(common->ExitPage, ExitPage{});
  EXPECT_EQ(common->MoreGames, "SomePublisher");
  EXPECT_TRUE(common->MiniMoreGames.isEnabled);
  EXPECT_EQ(common->MiniMoreGames.version, 7);
  ASSERT_TRUE(common->MiniMoreGames.miniGamesPkg);
  EXPECT_TRUE(common->MiniMoreGames.miniGamesPkg->empty());  // present but empty is not absent
}

// Each document holds one value that does not fit its field next to one that does: the
// misfit keeps its initial value and is logged, the rest of the document still reads.
TEST(ConfigDocuments, AMistypedFieldKeepsItsInitialValue) {
  struct Case {
    const char* document;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    bool (*misfitKeptInitial)(const BaseData&);
    const char* loggedPath;
  };
  // Several cases sit on an edge. 3 is one past BACKUP_ROTATIONAL; 2.5 must not be cut to 2;
  // 4294967296 is 2^32 and would wrap to 0 in a 32-bit integer, while 18446744073709551615 is 2^64
  // - 1 and would wrap to -1; 1e300 is beyond the range of a float. One bad element, as in [2,
  // 42], discards the whole list. A bad inner field spares the rest of its record: PromoCoins is
  // still 40 beside the mistyped PromoCode.
  const Case cases[] = {
      {R"({"InterstitialAdsShowingType": "NORMAL", "exitPageAdType": 2})",
       [](const BaseData& b) { return b.InterstitialAdsShowingType == ADSHOWINGTYPE::ROTATIONAL; },
       "BaseData.InterstitialAdsShowingType"},
      {R"({"RewardedAdsShowingType": 3, "exitPageAdType": 2})",
       [](const BaseData& b) { return b.RewardedAdsShowingType == ADSHOWINGTYPE::ROTATIONAL; },
       "BaseData.RewardedAdsShowingType"},
      {R"({"MenuAds": ["ADMOB", "KORVANE"], "exitPageAdType": 2})",
       [](const BaseData& b) { return !b.MenuAds; }, "BaseData.MenuAds"},
      {R"({"InterstitialAds": [2, 42], "exitPageAdType": 2})",
       [](const BaseData& b) { return !b.InterstitialAds; }, "BaseData.InterstitialAds"},
      {R"({"VideoAds": 2, "exitPageAdType": 2})", [](const BaseData& b) { return !b.VideoAds; },
       "BaseData.VideoAds"},
      {R"({"BackupRotationalInterstitialAdsCount": "3", "exitPageAdType": 2})",
       [](const BaseData& b) { return b.BackupRotationalInterstitialAdsCount == 0; },
       "BaseData.BackupRotationalInterstitialAdsCount"},
      {R"({"BackupRotationalInterstitialAdsCount": 2.5, "exitPageAdType": 2})",
       [](const BaseData& b) { return b.BackupRotationalInterstitialAdsCount == 0; },
       "BaseData.BackupRotationalInterstitialAdsCount"},
      {R"({"BackupRotationalRewardedAdsCount": 4294967296, "exitPageAdType": 2})",
       [](const BaseData& b) { return b.BackupRotationalRewardedAdsCount == 0; },
       "BaseData.BackupRotationalRewardedAdsCount"},
      {R"({"BackupRotationalRewardedAdsCount": 18446744073709551615, "exitPageAdType": 2})",
       [](const BaseData& b) { return b.BackupRotationalRewardedAdsCount == 0; },
       "BaseData.BackupRotationalRewardedAdsCount"},
      {R"({"isBannerAdAvailable": 1, "exitPageAdType": 2})",
       [](const BaseData& b) { return !b.isBannerAdAvailable; }, "BaseData.isBannerAdAvailable"},
      {R"({"Promo": {"PromoCode": 12345678, "PromoCoins": 40}, "exitPageAdType": 2})",
       [](const BaseData& b) { return !b.Promo.PromoCode && b.Promo.PromoCoins == 40; }, "BaseData.Promo.PromoCode"},
      {R"({"RatePopUp": {"levelNumbers": [3, "7"]}, "exitPageAdType": 2})",
       [](const BaseData& b) { return !b.RatePopUp.levelNumbers; }, "BaseData.RatePopUp.levelNumbers"},
      {R"({"AdsDelay": {"AdToAdDelay": "30", "LevelCompletedDelay": 2}, "exitPageAdType": 2})",
       [](const BaseData& b) { return b.AdsDelay.AdToAdDelay == 0.0f && b.AdsDelay.LevelCompletedDelay == 2.0f; },
       "BaseData.AdsDelay.AdToAdDelay"},
      {R"({"AdsDelay": {"LevelFailedDelay": 1e300}, "exitPageAdType": 2})",
       [](const BaseData& b) { return b.AdsDelay.LevelFailedDelay == 0.0f; }, "BaseData.AdsDelay.LevelFailedDelay"},
      {R"({"SharePopUp": [5, 8, 9], "exitPageAdType": 2})",
       [](const BaseData& b) { return b.SharePopUp == SharePopUp{}; }, "BaseData.SharePopUp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    RecordingLog log;
    const auto base = ReadBaseData(c.document);
    ASSERT_TRUE(base);
    EXPECT_TRUE(c.misfitKeptInitial(*base));
    // The well-typed neighbour in the same document, present in every case, proves that reading
    // went on past the misfit.
    EXPECT_EQ(base->exitPageAdType, 2);
    // One misfit gives exactly one line. For 4294967296 this is the real proof of refusal, since a
    // wrapped 0 would look just like the initial value.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(c.loggedPath), std::string::npos) << log.errors[0];
  }
}

TEST(ConfigDocuments, NullReadsAsAMissingKey) {
  RecordingLog log;
  // Covers a list, an integer and a text inside a nested record. Unlike a mistyped value, null
  // logs nothing.
  const auto base = ReadBaseData(R"({"MenuAds": null, "exitPageAdType": null, "version": {"armv7": null}})");
  ASSERT_TRUE(base);
  EXPECT_EQ(*base, BaseData{});
  EXPECT_TRUE(log.errors.empty());
}

TEST(ConfigDocuments, TextThatIsNotAJsonObjectIsAFailedRead) {
  // The first four are not valid JSON, the fourth because of its trailing comma; the last four
  // parse but are not objects.
  for (const char* text : {"", "{", "not json", R"({"MenuAds": [2, 0],})", "[1, 2]", R"("text")", "null", "42"}) {
    SCOPED_TRACE(text);
    RecordingLog log;
    EXPECT_FALSE(ReadBaseData(text));
    EXPECT_FALSE(ReadCommonData(text));
    // One error from each of the two readers.
    EXPECT_EQ(log.errors.size(), 2u);
  }
}

TEST(ConfigDocuments, ADocumentNestedBeyondReasonIsAFailedRead) {
  RecordingLog log;
  // The whole document is refused for its depth, instead of being read with PromoCode logged as a
  // misfit.
  EXPECT_FALSE(ReadBaseData(NestedPromoCode(100000)));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("nests deeper"), std::string::npos) << log.errors[0];

  // Nesting the records could plausibly hold is still read, the misfit logged in one line.
  log.errors.clear();
  // The outer object and Promo add two levels to the arrays, so the whole document is kMaxDepth -
  // 1 deep, just inside the limit.
  const auto base = ReadBaseData(NestedPromoCode(engine::json_fields::kMaxDepth - 3));
  ASSERT_TRUE(base);
  EXPECT_FALSE(base->Promo.PromoCode);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("BaseData.Promo.PromoCode cannot take an array of 1 element"), std::string::npos)
      << log.errors[0];
}

TEST(ConfigDocuments, AMisfitIsDescribedInShortHoweverLargeOrDeep) {
  // Copying a value this deep would itself recurse, so it is only ever looked at in place.
  const nlohmann::json deep = nlohmann::json::parse(std::string(100000, '[') + std::string(100000, ']'));
  // The outermost array alone is counted; the 99999 levels inside it do not show in the text.
  EXPECT_EQ(engine::json_fields::Describe(deep), "an array of 1 element");
  // 1 << 20 is 1048576, so the long text is given by its beginning and its size in bytes, while
  // the short one is quoted whole. The number 12345678 comes without quotes, which tells it apart
  // from a text of the same digits.
  const struct {
    nlohmann::json value;
    const char* description;
  } cases[] = {
      {nlohmann::json::parse(R"({"a": 1, "b": [2]})"), "an object of 2 keys"},
      {std::string(1 << 20, 'x'), R"("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"... (a text of 1048576 bytes))"},
      {"TRAIN8K2", R"("TRAIN8K2")"},
      {12345678, "12345678"},
      {false, "false"},
  };
  // Bound by reference, so the text of a megabyte is not copied for the loop.
  for (const auto& c : cases) {
    EXPECT_EQ(engine::json_fields::Describe(c.value), c.description);
  }
}

TEST(ConfigDocuments, WritingKeepsTheDeclaredKeyOrderWithEnumerationsAsIntegers) {
  BaseData base;
  base.MenuAds = std::vector{ADS::ADMOB, ADS::KORVANE};
  base.InterstitialAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
  const auto json = engine::ToJson(base);
  // Fields left at their initial values are written too, so the list names the full record and a
  // new field has to be added here at its declared place.
  EXPECT_EQ(Keys(json), (std::vector<std::string>{
                            "InterstitialAdsShowingType", "RewardedAdsShowingType",
                            "BackupRotationalInterstitialAdsCount", "BackupRotationalRewardedAdsCount", "MenuAds",
                            "VideoAds", "RewardVideoAds", "InterstitialAds", "Promo", "Share", "RatePopUp",
                            "SharePopUp", "AdsDelay", "isBannerAdAvailable", "isMiniBannerAdAvailable", "version",
                            "isalterAds", "ExitGame", "exitPageAdType"}));
  // Written as the integer 2, the same form the reader takes; the name as text would be a misfit
  // on reading.
  EXPECT_EQ(json["InterstitialAdsShowingType"], 2);
  EXPECT_EQ(json["MenuAds"], nlohmann::ordered_json::parse("[2, 0]"));
  // An absent list is written as null, which the reader treats as a missing key, so it comes back
  // absent and not empty.
  EXPECT_TRUE(json["VideoAds"].is_null());
  EXPECT_EQ(Keys(json["RatePopUp"]),
            (std::vector<std::string>{"isEnabled", "levelNumbers", "message", "Coins", "isNotNowButton"}));

  // A CommonData with nothing set still writes its nested records with their keys, which lets the
  // inner order be checked below.
  const auto common = engine::ToJson(CommonData{});
  EXPECT_EQ(Keys(common), (std::vector<std::string>{"MenuAd", "ExitPage", "MoreGames", "MiniMoreGames"}));
  EXPECT_EQ(Keys(common["MenuAd"]), (std::vector<std::string>{"excludeMenuAds", "KorvaneAd"}));
  EXPECT_EQ(Keys(common["MiniMoreGames"]),
            (std::vector<std::string>{"isEnabled", "folderLocation", "miniGamesPkg", "version"}));
}

}  // namespace
