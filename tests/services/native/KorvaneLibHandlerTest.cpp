/*
 * Checks the bridge between the game and the native library: toasts, the back button, sharing, the
 * web view, dialog answers, quitting and promotion codes. Calls going out are recorded by a fake
 * library as text such as "showMessage(...)", and answers coming in are sent by method name
 * through Callback. StartBridge must run before either is used, and Configure before it where a
 * test needs server data. The bridge keeps the kind of the dialog on screen in nativeDialogType,
 * and a later yes or no is judged by it. Toast and hub hooks are static, so they are shared by
 * whatever bridge is alive.
 */
#include "services/native/KorvaneLibHandler_Korvane.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/StackManager.h"
#include "services/native/NativeBridgeFixture.h"
#include "services/native/ToastPopupScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GameDataHandler.h"

namespace {

using native_test::NativeBridgeTest;
using testing_support::RecordingNativeLibrary;

const std::string kProduct = "Tambrel - Running Game";
const std::string kApp = "com.korvane.tambrel";
// Recorded calls are compared as whole strings, so the argument order and the missing spaces after
// the commas are part of the format.
const std::string kExitDialog = "showAlertDialog(" + kProduct + ",Do you want to exit?,Yes,No,false)";

// Counts the times a file in a folder is replaced by a rename (every save is one). Creations
// are watched too: the kernel folds identical consecutive events into one, and the temporary
// file made by each save keeps two renames apart.
class ReplaceCounter {
 public:
  // Watches the folder and not the file, because a rename puts a new file in place of the old one
  // and a watch on the old file would miss later saves.
  ReplaceCounter(const std::string& folder, std::string name) : name_(std::move(name)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE);
  }
  // The descriptor stays at -1 when inotify could not be set up, and then there is nothing to
  // close.
  ~ReplaceCounter() {
    if (fd_ >= 0) close(fd_);
  }
  // Returns the replacements since the last call and empties the queue, so a second call straight
  // after the first gives 0.
  int Take() {
    int count = 0;
    // The buffer is read as inotify_event records, which need their own alignment; a plain char
    // array does not promise it.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      // The descriptor does not block, so an empty queue makes read return -1 and ends the loop. A
      // descriptor of -1 ends it the same way, with a count of 0.
      if (n <= 0) break;
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        // The name is present only when len is above zero, so len is tested before the name is
        // read. Renames of other files in the folder are left out.
        if ((event->mask & IN_MOVED_TO) && event->len > 0 && name_ == event->name) ++count;
        // Events vary in size: a fixed header is followed by len bytes of padded name, and the
        // next event starts right after them.
        p += sizeof(inotify_event) + event->len;
      }
    }
    return count;
  }

 private:
  std::string name_;
  int fd_ = -1;
};

TEST_F(NativeBridgeTest, StartInitialisesTheLibraryAndItsNotificationChannel) {
  StartBridge();
  ASSERT_NE(native, nullptr);
  // Stops the test here if fewer than two calls were made, since the lines below index the first
  // two. Their order matters too: the library is initialised before the channel is created.
  ASSERT_GE(native->calls.size(), 2u);
  // The method name is compared exactly as the native side receives it, so its spelling must stay
  // as it is.
  EXPECT_EQ(native->calls[0], "Initilize(PluginManager)");
  EXPECT_EQ(native->calls[1], "createNotificationChannel(channel name,channel_description,channel_id)");
  EXPECT_EQ(KorvaneLibHandler_Korvane::Instance, bridge);
}

// ---------------------------------------------------------------------------------------
// Toasts
// ---------------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, PanelTextKeepsTheAmountAndLocalisesTheRest) {
  UseGerman();
  // The number is carried over and the words are looked up, so two English wordings for gold lead
  // to the same German text.
  const std::pair<std::string, std::string> cases[] = {
      {"500 Coins added Sucessfully", "500 Gold erfolgreich hinzugefügt"},
      {"500 Gold Added Successfully", "500 Gold erfolgreich hinzugefügt"},
      {"3 Diamond Added Successfully", "3 Diamant erfolgreich hinzugefügt"},
      {"Please Wait Ad Loading", "Bitte warten, Werbung lädt"},
      {"A text the table lacks", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(ToastPopupScript::PanelText(text), shown) << text;
}

TEST_F(NativeBridgeTest, WithoutAPanelTheHubToastIsTheNativeToastUnchanged) {
  // German is switched on to prove that the native toast does not go through the table: both
  // messages below stay in English.
  UseGerman();
  StartBridge();
  hub->ShowToast("Please Wait Ad Loading");
  // Gold toasts take another way in than hub->ShowToast, yet must end in the same native call.
  StaticClass::AddGold(500, true);
  EXPECT_EQ(native->CallsOf("showMessage"),
            (std::vector<std::string>{"showMessage(Please Wait Ad Loading)", "showMessage(500 Gold Added Successfully)"}));
}

TEST_F(NativeBridgeTest, PanelTakesTheToastAndSlidesInAndOut) {
  UseGerman();
  StartBridge();
  engine::GameObject* holder = engine::GameObject::Create("ToastHolder");
  engine::GameObject* panel = engine::GameObject::Create("ToastPanel", &holder->transform());
  auto* rect = panel->AddComponent<engine::RectTransform>();
  // Starts the panel at its hidden height, so the movement checked below begins from a known
  // place.
  rect->SetAnchoredPosition({0.0f, ToastPopupScript::kHiddenY});
  auto* label = engine::GameObject::Create("Label", &panel->transform())->AddComponent<engine::Text>();
  // Added last, when the rectangle and the label it works on are already in place.
  panel->AddComponent<ToastPopupScript>();
  // Gives the new script a frame to start before the first toast is sent to it.
  steps().Frames(1);

  StaticClass::AddGold(500, true);
  EXPECT_EQ(label->text(), "500 Gold erfolgreich hinzugefügt");
  // A panel takes the place of the native toast; showing both would give the player the same
  // message twice.
  EXPECT_TRUE(native->CallsOf("showMessage").empty());

  // After 1.1 seconds the panel has arrived and is resting. Two more seconds cover the rest of its
  // stay and the slide back out.
  steps().Seconds(1.1f);
  EXPECT_NEAR(rect->anchoredPosition().y, ToastPopupScript::kShownY, 0.01f);
  steps().Seconds(2.0f);
  EXPECT_NEAR(rect->anchoredPosition().y, ToastPopupScript::kHiddenY, 0.01f);
}

TEST_F(NativeBridgeTest, ToastHooksGoWithTheBridge) {
  StartBridge();
  engine::Destroy(&bridge->gameObject());
  // Destroy takes effect with the frame, so the hooks are checked after one has passed. A hook
  // left behind would call into a bridge that no longer exists.
  steps().Frames(1);
  EXPECT_EQ(KorvaneLibHandler_Korvane::Instance, nullptr);
  EXPECT_FALSE(StaticClass::toastHook);
  EXPECT_FALSE(PluginManager::toastSink);
}

// ---------------------------------------------------------------------------------------
// Back button
// ---------------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, BackRunsTheTopEntryOfEachKindAndLeavesItToThePage) {
  // The back key runs the last entry of pages and leaves the removal to that entry. The three
  // entries cover the three method types, and a fourth press finds the stack empty and asks
  // whether to exit.
  StartBridge();
  auto* stack = engine::GameObject::Create("Stack")->AddComponent<engine::StackManager>();
  std::vector<std::string> ran;
  auto param = std::make_shared<engine::CallMethod>();
  param->methodType = engine::MethodType::PARAMETERIZED;
  param->parameter = "language";
  param->function = [&](const std::string& p) {
    ran.push_back("param:" + p);
    // The entry removes itself while its own function is running. The local shared pointer keeps
    // the entry alive until the test ends, so the function is not destroyed under itself.
    stack->pages.pop_back();
  };
  auto plain = std::make_shared<engine::CallMethod>();
  // No method type is set here, so this entry also covers the default, which runs fun.
  plain->fun = [&] {
    ran.push_back("fun");
    stack->pages.pop_back();
  };
  auto object = std::make_shared<engine::CallMethod>();
  object->methodType = engine::MethodType::OBJECTPARAM;
  // Does not remove its entry, unlike the other two, which is how the test can see that the bridge
  // leaves the stack alone.
  object->functionObject = [&](engine::GameObject* marker) { ran.push_back("object:" + marker->name()); };
  stack->pages = {param, plain, object};

  PressBack();
  EXPECT_EQ(ran, (std::vector<std::string>{"object:BTN_BACK"}));
  EXPECT_EQ(stack->pages.size(), 3u) << "the page, not the back key, removes its entry";
  EXPECT_EQ(engine::GameObject::Find("BTN_BACK"), nullptr) << "the marker is not left in the scene";

  // Stands in for the page taking away its own entry. The next two presses then reach plain and
  // param.
  stack->pages.pop_back();
  PressBack();
  PressBack();
  EXPECT_EQ(ran, (std::vector<std::string>{"object:BTN_BACK", "fun", "param:language"}));
  EXPECT_TRUE(native->CallsOf("showAlertDialog").empty());

  PressBack();
  EXPECT_EQ(native->CallsOf("showAlertDialog"), std::vector<std::string>{kExitDialog});
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::EXITPAGE);
}

TEST_F(NativeBridgeTest, StackOfAnUnloadedSceneIsForgotten) {
  StartBridge(false);
  auto* stack = engine::GameObject::Create("Stack")->AddComponent<engine::StackManager>();
  // The entry left on the stack is what makes the test count: if the old stack were still used,
  // the press would run it and no exit dialog would appear.
  stack->pages.push_back(std::make_shared<engine::CallMethod>());
  EXPECT_EQ(bridge->StackManager, stack);
  engine::Destroy(&stack->gameObject());
  // Lets the destruction happen before the key is pressed.
  steps().Frames(1);
  PressBack();
  EXPECT_EQ(bridge->StackManager, nullptr);
  EXPECT_EQ(native->CallsOf("showAlertDialog"), std::vector<std::string>{kExitDialog});
}

TEST_F(NativeBridgeTest, EmptyStackFollowsTheExitPageTypeOnlyOnline) {
  struct Case {
    bool online;
    int exitPageAdType;
    std::vector<std::string> twoPresses;  // native calls after two presses
    int exitPages;                        // hub ExitPage runs
  };
  // Offline the type is ignored and both presses show the exit dialog, as type 0 does online. Type
  // 1 shows the web page and then hides it, type 2 runs the hub's exit page on both presses, and
  // type 5 does nothing.
  const Case cases[] = {
      {false, 1, {kExitDialog, kExitDialog}, 0},
      {false, 2, {kExitDialog, kExitDialog}, 0},
      {true, 0, {kExitDialog, kExitDialog}, 0},
      {true, 1, {"showWebView()", "hideWebView()"}, 0},
      {true, 2, {}, 2},
      {true, 5, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("online " + std::to_string(c.online) + ", exitPageAdType " + std::to_string(c.exitPageAdType));
    // Each case needs its own hub and server data. The hub object must exist on every pass, while
    // the data object may be absent and is therefore looked up first.
    steps().engine().DestroyImmediate(engine::GameObject::Find("PluginManager"));
    if (auto* holder = engine::GameObject::Find("ServerDataHandler")) steps().engine().DestroyImmediate(holder);
    BaseData base;
    base.exitPageAdType = c.exitPageAdType;
    // The server data has to be in place before the bridge starts in this case.
    Configure(base);
    int exitPages = 0;
    KorvaneLibHandler_Korvane::hubFlows.ExitPage = [&] { ++exitPages; };
    StartBridge(c.online);
    // Drops the calls made at start-up, so the list holds nothing but the effect of the two
    // presses.
    native->calls.clear();
    PressBack();
    PressBack();
    EXPECT_EQ(native->calls, c.twoPresses);
    EXPECT_EQ(exitPages, c.exitPages);
  }
}

// ---------------------------------------------------------------------------------------
// Sharing
// ---------------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, SharingSendsEachTargetItsAppAndText) {
  BaseData base;
  base.Share.FacebookShare = "fb text";
  base.Share.TwitterShare = "tw text";
  base.Share.WhatsAppShare = "wa text";
  Configure(base);
  StartBridge();
  // Instagram has no text of its own and sends the Facebook one. COMMON names no app and shares
  // the store link through the system chooser.
  const std::pair<NativeShare, std::string> cases[] = {
      {NativeShare::FACEBOOK, "nativeShare(com.facebook.katana,fb text)"},
      {NativeShare::TWITTER, "nativeShare(com.twitter.android,tw text)"},
      {NativeShare::WHATSAPP, "nativeShare(com.whatsapp,wa text)"},
      {NativeShare::INSTAGRAM, "nativeShare(com.instagram.android,fb text)"},
      {NativeShare::COMMON, "nativeIntentShare(https://play.google.com/store/apps/details?id=" + kApp + ")"},
  };
  for (const auto& [target, call] : cases) {
    native->calls.clear();
    hub->NativeShare(target);
    EXPECT_EQ(native->calls, std::vector<std::string>{call});
  }
}

TEST_F(NativeBridgeTest, SharingOfflineOnlySaysSo) {
  Configure(BaseData{});
  StartBridge(false);
  // Without this the start-up calls would be in the list, and the check for a single toast would
  // fail.
  native->calls.clear();
  hub->NativeShare(NativeShare::FACEBOOK);
  EXPECT_EQ(native->calls, std::vector<std::string>{"showMessage(Internet Not Available)"});
}

TEST_F(NativeBridgeTest, MissingShareAppIsNamedInAToast) {
  StartBridge();
  // The toast texts are compared to the letter, including the two spaces in the WhatsApp one.
  const std::pair<std::string, std::string> cases[] = {
      {"com.facebook.katana", "Facebook App Not Installed"},
      {"com.whatsapp", "WhatsApp  Not Installed"},
      {"com.twitter.android", "Twitter App Not Installed"},
      {"com.instagram.android", "Instagram App Not Installed"},
  };
  for (const auto& [package, toast] : cases) {
    native->calls.clear();
    Callback("OnShareAppNotFound", package);
    EXPECT_EQ(native->calls, std::vector<std::string>{"showMessage(" + toast + ")"});
  }
  native->calls.clear();
  // A package outside the four known ones gives no toast at all, not a general one.
  Callback("OnShareAppNotFound", "com.other.app");
  EXPECT_TRUE(native->calls.empty());
}

// ---------------------------------------------------------------------------------------
// Web view
// ---------------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, ExitPageLinkFollowsTheGameOrientation) {
  CommonData common;
  common.ExitPage.Landscape_Link = "https://example.com/exit-landscape";
  common.ExitPage.Portrait_Link = "https://example.com/exit-portrait";
  Configure(BaseData{}, common);
  StartBridge();
  // Runs before the orientation hook is replaced, so it gives the landscape link; the second call
  // gives the portrait one.
  bridge->LoadWebView();
  KorvaneLibHandler_Korvane::hubFlows.isPotraitGame = [] { return true; };
  bridge->LoadWebView();
  EXPECT_EQ(native->CallsOf("showWebView"),
            (std::vector<std::string>{"showWebView(https://example.com/exit-landscape,PluginManager)",
                                      "showWebView(https://example.com/exit-portrait,PluginManager)"}));
}

TEST_F(NativeBridgeTest, WebViewStaysHiddenInTheAdvertScene) {
  // The scene is empty, since its name is what the bridge goes by. It is loaded before the bridge
  // starts, so the web view is first asked for inside it.
  steps().engine().RegisterScene({.name = "BaseScene", .buildIndex = 1, .build = [] {}});
  steps().engine().LoadScene("BaseScene");
  StartBridge();
  bridge->ShowWebView();
  EXPECT_FALSE(bridge->isWebViewShown);
  EXPECT_TRUE(native->CallsOf("showWebView").empty());
}

TEST_F(NativeBridgeTest, WebViewActions) {
  StartBridge();
  bridge->ShowWebView();
  // Must hold before the page answers "no"; otherwise the check that the view is hidden would pass
  // without anything being hidden.
  ASSERT_TRUE(bridge->isWebViewShown);
  Callback("WebViewCallback", "no");
  EXPECT_FALSE(bridge->isWebViewShown);
  EXPECT_EQ(native->calls.back(), "hideWebView()");

  // "rateit" opens the store page of this game, while a text that is no known action is taken as a
  // package id and opens that app's page.
  Callback("WebViewCallback", "rateit");
  Callback("WebViewCallback", "com.korvane.other");
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=" + kApp, "market://details?id=com.korvane.other"}));
  // None of these answers ends the game. The one that does, "close", is covered by QuitTest.
  EXPECT_EQ(quits, 0);
}

// ---------------------------------------------------------------------------------------
// Dialog answers, pause and quit
// ---------------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, DialogsCarryTheProductNameAndThePendingKind) {
  StartBridge();
  // The kind is stored when the dialog opens, because the answer that comes back says yes or no
  // without naming the dialog.
  bridge->ShowAlertDialog("Please Rate this game", "Rate US", "Cancel", NativeDialogType::RATEPOPUP);
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::RATEPOPUP);
  bridge->ShowAlertPromoCode(NativeDialogType::PROMOPAGE);
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::PROMOPAGE);
  EXPECT_EQ(native->CallsOf("showAlertDialog"),
            (std::vector<std::string>{"showAlertDialog(" + kProduct + ",Please Rate this game,Rate US,Cancel,false)",
                                      "showAlertDialog(" + kProduct + ",Enter PromoCode,Apply,Cancel,true)"}));
}

TEST_F(NativeBridgeTest, AnswersActByThePendingKind) {
  auto* dataObject = engine::GameObject::Create("GameData");
  // Made inactive before the component is added, so the handler does not act on its own; the test
  // loads the data by calling InitGameData.
  dataObject->SetActive(false);
  auto* data = dataObject->AddComponent<GameDataHandler>();
  data->InitGameData();
  struct Case {
    NativeDialogType kind;
    std::string answer;
    std::vector<std::string> opened;
    int quits;
    int updateCancels;
    NativeDialogType kindAfter;
  };
  const std::vector<std::string> store = {"market://details?id=" + kApp};
  // Most answers leave the pending kind as it was. Refusing an update is the exception: it runs
  // the cancel flow once and sets the kind to NONE, so the same dialog cannot be answered again.
  const Case cases[] = {
      {NativeDialogType::EXITPAGE, "no", {}, 0, 0, NativeDialogType::EXITPAGE},
      {NativeDialogType::RATEPOPUP, "no", {}, 0, 0, NativeDialogType::RATEPOPUP},
      {NativeDialogType::UPDATEPOPUP, "yes", store, 0, 0, NativeDialogType::UPDATEPOPUP},
      {NativeDialogType::UPDATEPOPUP, "no", {}, 0, 1, NativeDialogType::NONE},
      {NativeDialogType::PROMOPAGE, "yes", {}, 0, 0, NativeDialogType::PROMOPAGE},
      {NativeDialogType::RATEPOPUP, "yes", store, 0, 0, NativeDialogType::RATEPOPUP},
      {NativeDialogType::EXITPAGE, "yes", {}, 1, 0, NativeDialogType::EXITPAGE},
  };
  StartBridge();
  int updateCancels = 0;
  KorvaneLibHandler_Korvane::hubFlows.OnUpdateVersionCancel = [&] { ++updateCancels; };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + c.answer);
    // The counters and the list of opened links are shared by all cases, so they are cleared to
    // show the effect of one answer.
    opened.clear();
    quits = 0;
    updateCancels = 0;
    const bool ratedBefore = data->GameData->isRated;
    bridge->nativeDialogType = c.kind;
    Callback("AlertCallback", c.answer);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(quits, c.quits);
    EXPECT_EQ(updateCancels, c.updateCancels);
    EXPECT_EQ(bridge->nativeDialogType, c.kindAfter);
    // The rating can be turned on by one case alone, RATEPOPUP with yes, and then stays on: the
    // exit case after it must still find it set.
    EXPECT_EQ(data->GameData->isRated, ratedBefore || (c.kind == NativeDialogType::RATEPOPUP && c.answer == "yes"));
  }
}

TEST_F(NativeBridgeTest, ShareDialogYesOpensTheShareChooser) {
  StartBridge();
  bridge->ShowAlertDialog("Share with friends", "Share", "Cancel", NativeDialogType::SHAREPOPUP);
  // Removes the dialog call itself, so the share call caused by the answer is the only one
  // expected.
  native->calls.clear();
  Callback("AlertCallback", "yes");
  EXPECT_EQ(native->calls,
            std::vector<std::string>{"nativeIntentShare(https://play.google.com/store/apps/details?id=" + kApp + ")"});
}

// Coming back to the game while the update dialog is pending counts as refusing the update. The
// first half repeats the trip with a rating dialog, which must change nothing.
TEST_F(NativeBridgeTest, ReturnDuringTheUpdateDialogContinuesStartUp) {
  StartBridge();
  int updateCancels = 0;
  KorvaneLibHandler_Korvane::hubFlows.OnUpdateVersionCancel = [&] { ++updateCancels; };
  bridge->nativeDialogType = NativeDialogType::RATEPOPUP;
  steps().engine().SetApplicationPaused(true);
  steps().engine().SetApplicationPaused(false);
  EXPECT_EQ(updateCancels, 0);
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::RATEPOPUP);

  bridge->nativeDialogType = NativeDialogType::UPDATEPOPUP;
  steps().engine().SetApplicationPaused(true);
  EXPECT_EQ(updateCancels, 0) << "going to the background is not an answer";
  steps().engine().SetApplicationPaused(false);
  EXPECT_EQ(updateCancels, 1);
  // With the kind back at NONE, a further return to the game would not run the cancel flow a
  // second time.
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::NONE);
}

// The game-data handler sits hidden, so that only the bridge's quit handling writes the file.
class QuitTest : public NativeBridgeTest {
 protected:
  // The order matters. The bridge starts first, then any old file is removed, and the counter is
  // created last, so it sees neither start-up writes nor the removal.
  void SetUp() override {
    auto* dataObject = engine::GameObject::Create("GameData");
    dataObject->SetActive(false);
    data = dataObject->AddComponent<GameDataHandler>();
    data->InitGameData();
    // Differs from the default on purpose: finding it in the file later proves that the data in
    // memory was written.
    data->GameData->isRated = true;
    StartBridge();
    path = GameConstants_Korvane::LocalGameDataPath();
    std::filesystem::remove(path);
    saves.emplace(std::filesystem::path(path).parent_path().string(), "GameData.dat");
  }

  // One quit and one replaced file are both needed. Two saves would mean that two parts of the
  // quit handling write the file, and none that progress is lost.
  void ExpectQuitWithOneSave() {
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(saves->Take(), 1);
    const auto saved = GameDataFromJson(data->getLocalGameData(path));
    // Ends the helper when the file is missing or unreadable, before the optional is opened.
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->isRated);
  }

  GameDataHandler* data = nullptr;
  std::string path;
  // Optional because the folder is not known until SetUp. It is built in place there, so the watch
  // descriptor has one owner.
  std::optional<ReplaceCounter> saves;
};

// Same outcome as closing the exit web page, reached by the dialog answer; both ways must share
// the single save.
TEST_F(QuitTest, ExitDialogYesSavesOnceAndQuits) {
  bridge->nativeDialogType = NativeDialogType::EXITPAGE;
  Callback("AlertCallback", "yes");
  ExpectQuitWithOneSave();
}

TEST_F(QuitTest, ExitWebPageCloseSavesOnceAndQuits) {
  Callback("WebViewCallback", "close");
  ExpectQuitWithOneSave();
}

// ---------------------------------------------------------------------------------------
// Callbacks by name and the promotion code
// ---------------------------------------------------------------------------------------

TEST_F(NativeBridgeTest, UnknownCallbackIsLogged) {
  StartBridge();
  Callback("NoSuchCallback", "x");
  // Guards the call to back(), which needs at least one logged error.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("NoSuchCallback"), std::string::npos);
}

// Four callbacks give five toasts: one refusal offline, one for a wrong code, two for the accepted
// code and one for its reuse. Letter case is ignored but the space in "train fan" is not.
TEST_F(NativeBridgeTest, PromoCodeWorksOncePerRecordInAnyLetterCase) {
  UseGerman();
  BaseData base;
  base.Promo.PromoCode = "TrainFan";
  base.Promo.PromoCoins = 250;
  Configure(base);
  auto* data = engine::GameObject::Create("GameData")->AddComponent<GameDataHandler>();
  // Starts offline, so the first code, though correct, is refused without being used up.
  StartBridge(false);
  data->InitGameData();
  // Taken after the data is loaded, so the difference at the end is the promotion alone.
  const int gold = StaticClass::GetTotalGold();

  Callback("PromoCallback", "trainfan");
  hub->isInternetAvailable = true;
  Callback("PromoCallback", "train fan");
  Callback("PromoCallback", "TRAINFAN");
  Callback("PromoCallback", "trainfan");
  EXPECT_EQ(native->CallsOf("showMessage"),
            (std::vector<std::string>{"showMessage(Kein Internet)", "showMessage(Invalid PromoCode)",
                                      "showMessage(Promo Code Applied Successfully..!)",
                                      "showMessage(Promo Code Applied Successfully..!)",
                                      "showMessage(Promo Code is valid for one time..!)"}));
  // The gold rises by 250 once, although the right code was entered three times.
  EXPECT_EQ(StaticClass::GetTotalGold(), gold + 250);
  // This flag is part of the saved record, which is why the code works once per record and not
  // once per run.
  EXPECT_TRUE(data->GameData->isPromoCodeApplied);
}

}  // namespace
