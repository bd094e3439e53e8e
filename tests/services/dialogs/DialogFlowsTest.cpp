/*
 * Drives the hub's dialogs, toasts and store links against a recorded native side. A test starts
 * the hub, supplies configuration or game data, calls a hub method and compares the recorded calls
 * or opened links as text. The player's answers are played in through Callback, and they can
 * change the gold, the rated flag and the saved game data. The recorders belong to the fixture and
 * keep collecting, so tests empty them wherever earlier calls would blur the result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/settings/Settings.h"
#include "services/hub/PluginManager.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "services/native/NativeBridgeFixture.h"
#include "state/GameConstants_Korvane.h"
#include "state/GameDataHandler.h"
#include "state/StaticClass.h"

namespace {

const std::string kProduct = "Tambrel - Running Game";
const std::string kApp = "com.korvane.tambrel";
// Recorded calls are one text with the arguments joined by commas without spaces: title, message,
// accept button, cancel button and a flag. The text is built from kProduct, which therefore has to
// be defined above it.
const std::string kShareDialog = "showAlertDialog(" + kProduct + ",Tell your friends!,Share,Cancel,false)";
// No test here sets a rate message, so this is the text that an untouched RatePopUp leads to.
const std::string kRateDialog = "showAlertDialog(" + kProduct + ",Please Rate this game,Rate US,Cancel,false)";

class DialogFlowsTest : public native_test::NativeBridgeTest {
 protected:
  /// The hub and the bridge after their first frame, with start-up over and this connectivity.
  /// Configuration is given afterwards: start-up would replace it.
  void StartHub(bool online = true) {
    StartBridge(online);
    hub->isInternetAvailable = online;
  }

  /// A game-data record in memory; hidden so that it is not loaded from the file (its changes
  /// are still saved).
  GameDataHandler& GameDataRecord() {
    engine::GameObject* object = engine::GameObject::Create("GameData");
    object->SetActive(false);
    auto* data = object->AddComponent<GameDataHandler>();
    // With the object hidden, the record has to be created by hand; callers dereference GameData
    // straight away.
    data->InitGameData();
    return *data;
  }

  // Reads the saved file anew on each call, so it shows what a restart would find. Check the
  // result before dereferencing it, because it can be empty.
  std::optional<GameData> OnDisk(GameDataHandler& data) const {
    return GameDataFromJson(data.getLocalGameData(GameConstants_Korvane::LocalGameDataPath()));
  }

  std::vector<std::string> Dialogs() const { return native->CallsOf("showAlertDialog"); }
  std::vector<std::string> Toasts() const { return native->CallsOf("showMessage"); }
};

TEST_F(DialogFlowsTest, SharePromptOnlyAtTheConfiguredLevels) {
  struct Case {
    const char* name;
    bool configured;
    std::optional<std::vector<int>> levels;
    int level;
    bool shown;
  };
  const Case cases[] = {
      {"listed level", true, std::vector<int>{2, 5}, 5, true},
      {"level not listed", true, std::vector<int>{2, 5}, 3, false},
      {"no level list", true, std::nullopt, 2, false},
      {"no configuration", false, std::vector<int>{2, 5}, 5, false},
  };
  StartHub();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The holder from the case before must be gone at once, since the hub is called without a
    // frame in between. Otherwise the "no configuration" case would still find the old levels 2
    // and 5.
    if (auto* holder = engine::GameObject::Find("ServerDataHandler")) steps().engine().DestroyImmediate(holder);
    if (c.configured) {
      BaseData base;
      base.SharePopUp.levelNumbers = c.levels;
      base.SharePopUp.message = "Tell your friends!";
      Configure(base);
    }
    native->calls.clear();
    hub->ShowSharePopUp(c.level);
    EXPECT_EQ(Dialogs(), c.shown ? std::vector<std::string>{kShareDialog} : std::vector<std::string>{});
  }
}

TEST_F(DialogFlowsTest, AcceptedSharePromptSharesTheStoreLink) {
  StartHub();
  BaseData base;
  base.SharePopUp.message = "Tell your friends!";
  Configure(base);
  hub->ShowSharePopUp();
  // The answer is a bare "yes", the same as for the rate prompt, so what it triggers depends on
  // the dialog opened before it.
  Callback("AlertCallback", "yes");
  EXPECT_EQ(native->CallsOf("nativeIntentShare"),
            std::vector<std::string>{"nativeIntentShare(https://play.google.com/store/apps/details?id=" + kApp + ")"});
}

TEST_F(DialogFlowsTest, RatePromptNeedsItsSwitchTheLevelAndAnUnratedRecord) {
  struct Case {
    const char* name;
    bool enabled;
    int level;
    bool record;
    bool rated;
    bool shown;
  };
  // Each case after the first changes just one condition, so a wrong result points straight at the
  // condition that was missed.
  const Case cases[] = {
      {"all conditions met", true, 4, true, false, true},
      {"switched off", false, 4, true, false, false},
      {"level not listed", true, 5, true, false, false},
      {"no game data", true, 4, false, false, false},
      {"already rated", true, 4, true, true, false},
  };
  StartHub();
  BaseData base;
  base.RatePopUp.levelNumbers = std::vector<int>{1, 4};
  ServerDataHandler& holder = Configure(base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case, and the one after "no game data", find no record, hence the null check. An
    // existing record is removed at once so that its rated flag cannot reach the next case.
    if (GameDataHandler::Instance) steps().engine().DestroyImmediate(&GameDataHandler::Instance->gameObject());
    if (c.record) GameDataRecord().GameData->isRated = c.rated;
    // All cases share one holder, whose record is edited in place; the level list 1 and 4 stays
    // the same throughout.
    holder.BaseData->RatePopUp.isEnabled = c.enabled;
    native->calls.clear();
    hub->ShowRatePopUp(c.level);
    EXPECT_EQ(Dialogs(), c.shown ? std::vector<std::string>{kRateDialog} : std::vector<std::string>{});
  }
}

TEST_F(DialogFlowsTest, RatingFromThePromptOpensTheStoreAndEndsThePrompts) {
  StartHub();
  BaseData base;
  base.RatePopUp.isEnabled = true;
  base.RatePopUp.levelNumbers = std::vector<int>{3, 6};
  Configure(base);
  GameDataHandler& data = GameDataRecord();
  hub->ShowRatePopUp(3);
  Callback("AlertCallback", "yes");
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=" + kApp});
  EXPECT_TRUE(data.GameData->isRated);
  ASSERT_TRUE(OnDisk(data));
  EXPECT_TRUE(OnDisk(data)->isRated);

  native->calls.clear();
  // Level 6 is listed and the switch is still on, so only the rated flag can hold this prompt
  // back.
  hub->ShowRatePopUp(6);
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(DialogFlowsTest, RatedMeansTheStoredKeyExistsWhateverItHolds) {
  StartHub();
  EXPECT_FALSE(hub->IsRated());
  // Storing 0 does not mean "not rated"; only the absence of the key does.
  engine::Settings::SetInt("RATED", 0);
  EXPECT_TRUE(hub->IsRated());
  // The key is removed between the two writes so that the second check rests on the stored text
  // alone.
  engine::Settings::DeleteKey("RATED");
  engine::Settings::SetString("RATED", "");
  EXPECT_TRUE(hub->IsRated());
}

TEST_F(DialogFlowsTest, PromotionCodeGrantsItsGoldOnceWithoutTheGoldToast) {
  StartHub(false);
  BaseData base;
  base.Promo.PromoCode = "RailKing7";
  base.Promo.PromoCoins = 300;
  Configure(base);
  GameDataHandler& data = GameDataRecord();
  // The total before the promotion is the base for the checks, so the test does not depend on how
  // much gold a new record holds.
  const int gold = StaticClass::GetTotalGold();

  hub->ShowPromoPage("Got a code?", "Redeem", "Later");
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"showAlertDialog(" + kProduct + ",Got a code?,Redeem,Later,true)"});
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::PROMOPAGE);

  Callback("PromoCallback", "RailKing7");  // offline
  EXPECT_EQ(StaticClass::GetTotalGold(), gold);
  hub->isInternetAvailable = true;
  // This code lacks the final 7 and is refused. The next one differs from RailKing7 only in letter
  // case and is accepted, so the whole code must match but case is ignored.
  Callback("PromoCallback", "RailKing");
  Callback("PromoCallback", "rAILkING7");
  EXPECT_EQ(StaticClass::GetTotalGold(), gold + 300);
  EXPECT_TRUE(data.GameData->isPromoCodeApplied);
  ASSERT_TRUE(OnDisk(data));
  EXPECT_TRUE(OnDisk(data)->isPromoCodeApplied) << "saved with the gold, so a restart cannot pay it again";
  // A correct code entered again is answered with the one-time toast, and the total stays at gold
  // + 300 instead of rising to gold + 600.
  Callback("PromoCallback", "railking7");
  EXPECT_EQ(StaticClass::GetTotalGold(), gold + 300);

  // The hub's toast and the bridge's own, and no "300 Gold Added Successfully".
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"showMessage(Internet Not Available)", "showMessage(Invalid PromoCode)",
                                                "showMessage(Promo Code Applied Successfully..!)",
                                                "showMessage(Promo Code Applied Successfully..!)",
                                                "showMessage(Promo Code is valid for one time..!)"}));
  for (const std::string& line : log) EXPECT_EQ(line.find("ailking"), std::string::npos) << line;
  for (const std::string& line : errors) EXPECT_EQ(line.find("ailking"), std::string::npos) << line;
}

TEST_F(DialogFlowsTest, MoreGamesOpensAPackagePageOrThePublisherSearch) {
  struct Case {
    const char* name;
    bool configured;
    std::optional<std::string> moreGames;
    std::vector<std::string> opened;
  };
  // The form of the text picks the link: a package name opens that game's page, while a publisher
  // name goes into a store search with its space kept. With no text or no configuration nothing is
  // opened.
  const Case cases[] = {
      {"package", true, "com.korvane.citybus", {"market://details?id=com.korvane.citybus"}},
      {"publisher", true, "Korvane Games", {"market://search?q=pub:Korvane Games"}},
      {"no link", true, std::nullopt, {}},
      {"no configuration", false, "com.korvane.citybus", {}},
  };
  StartHub();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (auto* holder = engine::GameObject::Find("ServerDataHandler")) steps().engine().DestroyImmediate(holder);
    if (c.configured) {
      CommonData common;
      common.MoreGames = c.moreGames;
      Configure(BaseData{}, common);
    }
    // Links pile up from case to case, so the list is emptied right before the call under test.
    opened.clear();
    hub->MoreGames();
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(DialogFlowsTest, DelayedToastWaitsItsGameTime) {
  StartHub();
  native->calls.clear();
  hub->StartCoroutine(hub->ShowDelayToast(2.0f, "See you at the station"));
  // 1.9 seconds fall short of the 2 second delay, and the further 0.2 bring the total to 2.1. The
  // margin on both sides keeps the length of a single frame from deciding the result.
  steps().Seconds(1.9f);
  EXPECT_TRUE(Toasts().empty());
  steps().Seconds(0.2f);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"showMessage(See you at the station)"});
}

TEST_F(DialogFlowsTest, DelayedToastIsHeldWhileTheGameIsPaused) {
  StartHub();
  native->calls.clear();
  hub->StartCoroutine(hub->ShowDelayToast(1.0f, "Back on track"));
  // At scale 0 game time stands still, so the 3 seconds stepped next add nothing to the 1 second
  // delay. Once the scale is back at 1, the toast still needs its wait, which the final 1.1
  // seconds cover.
  engine::Time::SetTimeScale(0.0f);
  steps().Seconds(3.0f);
  EXPECT_TRUE(Toasts().empty());
  engine::Time::SetTimeScale(1.0f);
  steps().Seconds(1.1f);
  EXPECT_EQ(Toasts().size(), 1u);
}

}  // namespace
