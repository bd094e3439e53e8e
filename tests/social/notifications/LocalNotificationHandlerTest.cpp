/*
 * Checks that going to the background schedules one reminder per message, a day apart, and that
 * returning or starting again cancels the reminders whose ids were stored. The tests make the
 * handler before the bridge, drive it with Pause and Resume, and read the result from two places:
 * the calls recorded by the device library and the id list in the settings. That list is text in
 * which each id is followed by a '#'.
 */
#include "social/notifications/LocalNotificationHandler_Korvane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "services/native/NativeBridgeFixture.h"

namespace {

const std::string kTail = ",ic_onesignal_large_icon_default,ic_stat_onesignal_default,com.korvane.tambrel,channel_id)";
const std::vector<std::string> kTexts = {"Your train is waiting", "Passengers miss you", "Come back for gold"};

class NotificationTest : public native_test::NativeBridgeTest {
 protected:
  // The handler is awake before it gets its texts, so each test calls this ahead of StartBridge to
  // have them in place when the bridge is up.
  LocalNotificationHandler_Korvane& MakeHandler(std::vector<std::string> texts) {
    auto* handler = engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationHandler_Korvane>();
    handler->notificationTexts = std::move(texts);
    return *handler;
  }
  void Pause() { steps().engine().SetApplicationPaused(true); }
  void Resume() { steps().engine().SetApplicationPaused(false); }
  static std::string StoredIds() {
    return engine::Settings::GetString(GameConstants_Korvane::NOTIFICATION_IDS, "<absent>");
  }
  // The id, delay and message of each scheduled notification, checking the fixed arguments.
  std::vector<std::string> Scheduled() {
    std::vector<std::string> out;
    const std::string head = "SetNotification(";
    for (const std::string& call : native->CallsOf("SetNotification")) {
      EXPECT_TRUE(call.ends_with(kTail)) << call;
      // Cutting the head and the fixed tail off "SetNotification(1001,86400000,Tambrel - Running
      // Game,Your train is waiting" plus kTail leaves the id, the delay, the title and the
      // message; the part before the title, "1001,86400000", is what gets returned.
      std::string inner = call.substr(head.size(), call.size() - head.size() - kTail.size());
      const std::string title = ",Tambrel - Running Game,";
      const auto at = inner.find(title);
      EXPECT_NE(at, std::string::npos) << call;
      const std::string message = inner.substr(at + title.size());
      EXPECT_NE(std::find(kTexts.begin(), kTexts.end(), message), kTexts.end()) << call;
      out.push_back(inner.substr(0, at));
    }
    return out;
  }
};

TEST_F(NotificationTest, BackgroundSchedulesOneReminderPerDayAndReturnCancelsThem) {
  // The seed makes the random picks repeatable. Scheduled accepts any message from kTexts, so the
  // expected strings below hold ids and delays only.
  engine::Random::InitState(7);
  MakeHandler(kTexts);
  StartBridge();
  Pause();
  EXPECT_EQ(Scheduled(), (std::vector<std::string>{"1001,86400000", "1002,172800000", "1003,259200000"}));
  EXPECT_EQ(StoredIds(), "1001#1002#1003#");
  Resume();
  EXPECT_EQ(native->CallsOf("CancelNotification"),
            (std::vector<std::string>{"CancelNotification(1001)", "CancelNotification(1002)",
                                      "CancelNotification(1003)"}));
  EXPECT_EQ(StoredIds(), "");
}

TEST_F(NotificationTest, TwoTripsToTheBackgroundListTheIdsTwiceAndCancelEach) {
  MakeHandler({kTexts[0], kTexts[1]});
  StartBridge();
  Pause();
  // A second pause without a return in between appends to the stored list instead of replacing it,
  // and the return then cancels every entry, repeats included.
  Pause();
  EXPECT_EQ(StoredIds(), "1001#1002#1001#1002#");
  Resume();
  EXPECT_EQ(native->CallsOf("CancelNotification"),
            (std::vector<std::string>{"CancelNotification(1001)", "CancelNotification(1002)",
                                      "CancelNotification(1001)", "CancelNotification(1002)"}));
}

TEST_F(NotificationTest, StartCancelsRemindersLeftByAnEarlierRunSkippingPiecesThatAreNotIds) {
  // Split at '#', only 1001 and 1003 are positive whole numbers; the word, the empty piece, 0, -4
  // and 12x are passed over without stopping the rest.
  engine::Settings::SetString(GameConstants_Korvane::NOTIFICATION_IDS, "1001#abc##0#-4#12x#1003#");
  MakeHandler(kTexts);
  StartBridge();
  EXPECT_EQ(native->CallsOf("CancelNotification"),
            (std::vector<std::string>{"CancelNotification(1001)", "CancelNotification(1003)"}));
  EXPECT_EQ(StoredIds(), "");
}

TEST_F(NotificationTest, NoMessagesOrNoBridgeScheduleNothing) {
  auto& handler = MakeHandler({});
  StartBridge();
  Pause();
  EXPECT_TRUE(native->CallsOf("SetNotification").empty());
  EXPECT_EQ(StoredIds(), "");

  // The frame lets the destruction take effect, so the direct call below finds no bridge although
  // it now has messages.
  engine::Destroy(&bridge->gameObject());
  steps().Frames(1);
  handler.notificationTexts = kTexts;
  handler.ScheduleNotifications();
  EXPECT_EQ(StoredIds(), "") << "ids are stored only for reminders the library was given";
}

TEST(NotificationTime, DaysAndHoursInMilliseconds) {
  EXPECT_EQ(LocalNotificationHandler_Korvane::ToMilliseconds(1, 2, 3, 4), 86'400'000 + 7'200'000 + 180'000 + 4'000);
  // 30 days exceed the 2,147,483,647 that a 32-bit integer can hold, so the product has to be
  // formed in 64 bits.
  EXPECT_EQ(LocalNotificationHandler_Korvane::ToMilliseconds(30, 0, 0, 0), 2'592'000'000LL);
}

}  // namespace
