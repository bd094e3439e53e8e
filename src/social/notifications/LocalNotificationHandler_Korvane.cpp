/*
 * Schedules reminders when the app goes to the background and cancels them when it comes back,
 * both through the native bridge. The two halves meet in the stored id list: scheduling appends to
 * it, cancelling reads it, then empties it.
 */
#include "social/notifications/LocalNotificationHandler_Korvane.h"

#include <charconv>
#include <string_view>

#include "platform/core/Random.h"
#include "platform/settings/Settings.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "state/GameConstants_Korvane.h"

namespace {

KorvaneLibHandler_Korvane* Bridge() {
  KorvaneLibHandler_Korvane* bridge = KorvaneLibHandler_Korvane::Instance;
  // A bridge object whose native side is not set counts as no bridge.
  return bridge && bridge->nativeFunctionalities ? bridge : nullptr;
}

}  // namespace

std::int64_t LocalNotificationHandler_Korvane::ToMilliseconds(std::int64_t days, std::int64_t hours,
                                                              std::int64_t minutes, std::int64_t seconds) {
  // For example, 1 day, 2 hours, 3 minutes and 4 seconds give 86,400,000 + 7,200,000 + 180,000 +
  // 4,000 = 93,784,000.
  return days * kMillisecondsPerDay + hours * kMillisecondsPerHour + minutes * 60'000 + seconds * 1'000;
}

void LocalNotificationHandler_Korvane::Awake() {
  Instance = this;
  appInBackground_ = KorvaneLibHandler_Korvane::appInBackground().Connect([this](bool inBackground) {
    if (Instance != this) return;
    if (inBackground) {
      ScheduleNotifications();
    } else {
      CancelNotifications();
    }
  });
}

void LocalNotificationHandler_Korvane::OnDestroy() {
  appInBackground_.Disconnect();
  if (Instance == this) Instance = nullptr;
}

void LocalNotificationHandler_Korvane::ScheduleNotifications() {
  KorvaneLibHandler_Korvane* bridge = Bridge();
  if (!bridge) return;
  const int count = static_cast<int>(notificationTexts.size());
  // Five messages give ids 1001 to 1005, due 1 to 5 days from now. With no messages the loop does
  // not run, so Range is never asked for an empty span.
  for (int i = 1; i <= count; ++i) {
    notificationId = kFirstId + i;
    notificationString = engine::Settings::GetString(GameConstants_Korvane::NOTIFICATION_IDS, "");
    notificationString += std::to_string(notificationId) + "#";
    // Stored before the reminder is scheduled: if the app is stopped in between, the list holds an
    // id too many, not a reminder that cannot be cancelled.
    engine::Settings::SetString(GameConstants_Korvane::NOTIFICATION_IDS, notificationString);
    // Each draw is independent, so a message can come up twice. The index must stay below count.
    const std::string& message = notificationTexts[static_cast<std::size_t>(engine::Random::Range(0, count))];
    bridge->SetLocalNotification(notificationId, ToMilliseconds(i, 0, 0, 0), message);
  }
}

void LocalNotificationHandler_Korvane::CancelNotifications() {
  KorvaneLibHandler_Korvane* bridge = Bridge();
  // Leaving here keeps the stored ids for a later call that has the bridge.
  if (!bridge) return;
  notificationString = engine::Settings::GetString(GameConstants_Korvane::NOTIFICATION_IDS, "");
  // This view points into notificationString, which must not change until the loop is done.
  std::string_view rest = notificationString;
  while (!rest.empty()) {
    // "1001#1002#" yields "1001", then "1002", and ends when rest is empty. A last piece without
    // "#" is still taken whole.
    const auto cut = rest.find('#');
    const std::string_view piece = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    std::int32_t id = 0;
    // from_chars reports a number too large for 32 bits as an error, and stops early on text such
    // as "12x", leaving end short of the piece's end.
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // Pieces that are not whole numbers (the empty one after the last "#") are skipped.
    if (error != std::errc() || end != piece.data() + piece.size() || id < 1) continue;
    notificationId = id;
    bridge->CancelNotification(id);
  }
  notificationString.clear();
  engine::Settings::SetString(GameConstants_Korvane::NOTIFICATION_IDS, notificationString);
}
