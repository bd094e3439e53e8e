/*
 * Drives LocalNativeLibrary through its calls and checks what appears on screen, what comes back
 * as callbacks and what reaches the hooks. The fixture swaps in its own settings store, clock, log
 * sink and static hooks, then builds an engine with a UI and a message system. Library calls
 * change UI objects that the tests find by name, and a button's answer travels through the message
 * system to the CallbackLog on the object named at Initilize. Tests step frames between a call and
 * its check, so that drawing and delivery have happened. Frames and the device clock are separate:
 * due times move through Advance alone.
 */
#include "platform/native/LocalNativeLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/native/NativeMessageSystem.h"
#include "platform/native/NativeStateDump.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "support/TestSupport.h"

namespace {

using engine::native::LocalNativeLibrary;
using engine::native::NativeMessageSystem;

// 24 * 60 * 60 * 1000, one day in the milliseconds that SetNotification counts from the moment of
// the call.
constexpr std::int64_t kDayMs = 86'400'000;

// Writes "method:argument" for every callback it receives.
class CallbackLog : public engine::Component, public engine::native::NativeMessageReceiver {
 public:
  std::vector<std::string> received;
  void ReceiveNativeMessage(std::string_view method, const std::string& argument) override {
    received.push_back(std::string(method) + ":" + argument);
  }
};

class LocalNativeLibraryTest : public ::testing::Test {
 protected:
  // Settings, clock, sink and hooks are in place before the engine and the library are built, so
  // that both start on the test's own ones.
  LocalNativeLibraryTest() : store_(engine::SettingsStore::OpenInMemory()) {
    engine::Settings::Use(store_.get());
    engine::Device::Reset();
    engine::Device::SetClock([this] { return now_; });
    engine::Debug::SetEcho(false);
    engine::Debug::SetSink([this](engine::Debug::Level level, std::string_view line) {
      if (level == engine::Debug::Level::Error) errors.emplace_back(line);
    });
    LocalNativeLibrary::hooks.notify = [this](const std::string& title, const std::string& message) {
      notified.push_back(title + "|" + message);
    };
    LocalNativeLibrary::hooks.clipboard = [this](std::string_view text) { clipboard.emplace_back(text); };
    // The engine sits in an optional so that it can be built here, after the globals are set, and
    // taken down at a chosen point in the destructor.
    steps_.emplace();
    ui = &steps().engine().AddSystem<engine::UiEventSystem>();
    NativeMessageSystem::InstallIn(steps().engine());
    // Answers are addressed by object name, so this name must match the one given to Initilize
    // below.
    receiver = engine::GameObject::Create("PluginManager")->AddComponent<CallbackLog>();
    library = std::make_unique<LocalNativeLibrary>();
    library->Initilize("PluginManager");
  }

  // The library goes first, while the engine it was used with still lives. The hooks, the sink and
  // the clock capture this fixture, so they are cleared before its members die; the settings
  // pointer is dropped while store_ still exists.
  ~LocalNativeLibraryTest() override {
    library.reset();
    steps_.reset();
    LocalNativeLibrary::hooks = {};
    engine::Debug::SetSink(nullptr);
    engine::Debug::SetEcho(true);
    engine::Device::Reset();
    engine::Settings::Use(nullptr);
  }

  testing_support::SteppedEngine& steps() { return *steps_; }
  // Moves the device clock only. Nothing falls due on screen until the test also runs a frame.
  void Advance(std::chrono::milliseconds by) { now_ += by; }
  // False both for an object that is not found and for one hidden by itself or by a parent.
  bool Shown(std::string_view part) {
    engine::GameObject* object = engine::GameObject::Find(part);
    return object && object->activeInHierarchy();
  }
  // Both lookups are dereferenced, so the object must exist and carry a Text.
  std::string TextOf(std::string_view part) { return engine::GameObject::Find(part)->GetComponent<engine::Text>()->text(); }
  // The frame after the click lets the answer be delivered before the caller checks it. A missed
  // click fails the test, but ASSERT_TRUE leaves only this helper, and the test body runs on.
  void Press(std::string_view button) {
    ASSERT_TRUE(ui->Click(button)) << button;
    steps().Frames(1);
  }

  std::vector<std::string> errors;
  std::vector<std::string> notified;
  std::vector<std::string> clipboard;
  engine::UiEventSystem* ui = nullptr;
  CallbackLog* receiver = nullptr;
  std::unique_ptr<LocalNativeLibrary> library;

 private:
  std::unique_ptr<engine::SettingsStore> store_;
  // 24 * 365 * 50 hours is 18,250 days after the clock's epoch, a fixed start that does not depend
  // on the machine's time.
  std::chrono::system_clock::time_point now_{std::chrono::hours(24 * 365 * 50)};
  std::optional<testing_support::SteppedEngine> steps_;
};

TEST_F(LocalNativeLibraryTest, AlertButtonsAnswerByCallbackName) {
  library->showAlertDialog("Tambrel", "Do you want to exit?", "Yes", "No", false);
  steps().Frames(1);
  ASSERT_TRUE(Shown("NativeAlert"));
  EXPECT_EQ(TextOf("NativeAlertMessage"), "Do you want to exit?");
  EXPECT_FALSE(Shown("NativeAlertInput"));
  Press("NativeAlertNegative");
  EXPECT_FALSE(Shown("NativeAlert"));

  library->showAlertDialog("Tambrel", "Please Rate this game", "Rate US", "Cancel", false);
  steps().Frames(1);
  Press("NativeAlertPositive");
  // The log gathers over both dialogs, so one comparison checks the two answers and their order.
  EXPECT_EQ(receiver->received, (std::vector<std::string>{"AlertCallback:no", "AlertCallback:yes"}));

  // The maker's line breaks, written as character references, break the shown message.
  library->showAlertDialog("Tambrel", "Love Tambrel &#10;  Please Share!&#10;&#10;", "Share", "Cancel", false);
  steps().Frames(1);
  // Each reference turns into one line break and the spaces around it stay: one before the first
  // break, two after it.
  EXPECT_EQ(TextOf("NativeAlertMessage"), "Love Tambrel \n  Please Share!\n\n");
}

TEST_F(LocalNativeLibraryTest, TextEntrySendsTheEnteredTextBeforeTheAnswer) {
  library->showAlertDialog("Tambrel", "Enter PromoCode", "Apply", "Cancel", true);
  steps().Frames(1);
  ASSERT_TRUE(Shown("NativeAlertInput"));
  library->FeedText("Zug");
  library->FeedText("ü");
  // The "ü" takes two bytes in UTF-8, so a backspace must remove the whole character. Dropping one
  // byte would leave a broken half between "Zug" and "Fan".
  library->FeedBackspace();
  library->FeedText("Fan");
  EXPECT_EQ(TextOf("NativeAlertInputText"), "ZugFan");
  Press("NativeAlertPositive");
  // The text comes first, so the receiver already holds it when the "yes" arrives.
  EXPECT_EQ(receiver->received, (std::vector<std::string>{"PromoCallback:ZugFan", "AlertCallback:yes"}));
}

TEST_F(LocalNativeLibraryTest, ToastStaysTwoSecondsEvenWhileTheGameIsPaused) {
  // A time scale of zero stops scaled game time, so the toast can only run out if it counts
  // unscaled time.
  engine::Time::SetTimeScale(0.0f);
  library->showMessage("Internet Not Available");
  steps().Frames(1);
  ASSERT_TRUE(Shown("NativeToast"));
  EXPECT_EQ(TextOf("NativeToastText"), "Internet Not Available");
  steps().Seconds(1.5f);
  EXPECT_TRUE(Shown("NativeToast"));
  // 1.5 s plus 0.6 s is 2.1 s, just past the two-second limit.
  steps().Seconds(0.6f);
  EXPECT_FALSE(Shown("NativeToast"));
  EXPECT_EQ(library->visibleToast(), std::nullopt);
  // The time scale is set through a static call, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(LocalNativeLibraryTest, NotificationsSurviveARestartAndAreShownOnceWhenDue) {
  library->SetNotification(1001, kDayMs, "Tambrel", "Your train is waiting", "large", "small", "app", "channel_id");
  library->SetNotification(1002, 2 * kDayMs, "Tambrel", "old text", "large", "small", "app", "channel_id");
  // Using an id again replaces the earlier entry. With 1003 cancelled, the four calls leave two
  // entries, 1001 and 1002.
  library->SetNotification(1002, 2 * kDayMs, "Tambrel", "Passengers miss you", "large", "small", "app", "channel_id");
  library->SetNotification(1003, 3 * kDayMs, "Tambrel", "Come back", "large", "small", "app", "channel_id");
  library->CancelNotification(1003);

  // Plays a restart of the app. The new library is built before the old one is destroyed, so the
  // entries must have been stored by the calls themselves, not on destruction.
  library = std::make_unique<LocalNativeLibrary>();
  ASSERT_EQ(library->scheduled().size(), 2u);
  EXPECT_EQ(library->scheduled()[1].message, "Passengers miss you");

  // One millisecond short of the day nothing may show; the next one makes it exactly due. Three
  // frames then run to show that it is not repeated.
  Advance(std::chrono::milliseconds(kDayMs - 1));
  steps().Frames(1);
  EXPECT_TRUE(notified.empty());
  Advance(std::chrono::milliseconds(1));
  steps().Frames(3);
  EXPECT_EQ(notified, std::vector<std::string>{"Tambrel|Your train is waiting"});

  library = std::make_unique<LocalNativeLibrary>();
  ASSERT_EQ(library->scheduled().size(), 1u) << "a shown notification is forgotten";
  EXPECT_EQ(library->scheduled()[0].id, 1002);
}

TEST_F(LocalNativeLibraryTest, SharesWithoutThePhoneAppsAnswerAppNotFound) {
  library->nativeShare("com.facebook.katana", "Play Tambrel");
  library->SetInstalledApps({"com.whatsapp"});
  library->nativeShare("com.whatsapp", "Play Tambrel");
  library->nativeIntentShare("https://play.google.com/store/apps/details?id=com.korvane.tambrel");
  steps().Frames(1);
  // The second package counts as installed, so only the first share is answered. The plain text
  // share goes to the clipboard instead, with no callback.
  EXPECT_EQ(receiver->received, std::vector<std::string>{"OnShareAppNotFound:com.facebook.katana"});
  EXPECT_EQ(clipboard, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.korvane.tambrel"});
}

TEST_F(LocalNativeLibraryTest, WebViewButtonsAnswerTheWebViewReceiver) {
  engine::GameObject::Create("ExitPageReceiver")->AddComponent<CallbackLog>();
  library->showWebView();
  EXPECT_FALSE(library->webViewShown()) << "nothing to show before a page is loaded";
  // The form with a URL loads the page and names its receiver; the form without arguments shows
  // what is loaded.
  library->showWebView("https://example.com/exit", "ExitPageReceiver");
  EXPECT_FALSE(library->webViewShown());
  library->showWebView();
  steps().Frames(1);
  Press("NativeWebViewRate");
  // This click must land too, so the rate button has to leave the page open.
  Press("NativeWebViewBack");
  Press("NativeWebViewClose");
  auto* pageReceiver = engine::GameObject::Find("ExitPageReceiver")->GetComponent<CallbackLog>();
  EXPECT_EQ(pageReceiver->received,
            (std::vector<std::string>{"WebViewCallback:rateit", "WebViewCallback:no", "WebViewCallback:close"}));
  EXPECT_TRUE(receiver->received.empty());
}

TEST_F(LocalNativeLibraryTest, CallbackWithoutItsReceiverIsLogged) {
  NativeMessageSystem::Send("NoSuchObject", "AlertCallback", "yes");
  steps().Frames(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("NoSuchObject"), std::string::npos);
}

TEST_F(LocalNativeLibraryTest, DumpShowsWhatThePlayerSeesAndWhatWasAsked) {
  library->showMessage("Facebook App Not Installed");
  library->showLoading("Loading", "Wait");
  library->showAlertDialog("Tambrel", "Enter PromoCode", "Apply", "Cancel", true);
  library->SetNotification(1001, kDayMs, "Tambrel", "Come back", "large", "small", "app", "channel_id");
  // No frame has run since the calls, so the dump must reflect them at once.
  const auto dump = engine::native::DumpNativeState();
  EXPECT_EQ(dump["toast"], "Facebook App Not Installed");
  EXPECT_EQ(dump["loading"], true);
  EXPECT_EQ(dump["dialog"]["message"], "Enter PromoCode");
  EXPECT_EQ(dump["dialog"]["textField"], true);
  ASSERT_EQ(dump["notifications"].size(), 1u);
  EXPECT_EQ(dump["notifications"][0]["id"], 1001);
  // The call list starts with the oldest call, the one made by the fixture.
  EXPECT_EQ(dump["calls"][0]["method"], "Initilize");

  library.reset();
  // Without a living library the dump is a null value, not an empty object.
  EXPECT_TRUE(engine::native::DumpNativeState().is_null());
}

}  // namespace
