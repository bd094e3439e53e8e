#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

/// Keeps daily reminder notifications scheduled while the app is in the background: the native
/// bridge schedules them when the app is paused and cancels them when it returns (and once at
/// start, for reminders left from an earlier run). The ids are stored under NOTIFICATION_IDS,
/// each followed by "#", so that they can be cancelled after a restart.
class LocalNotificationHandler_Korvane : public engine::Component {
 public:
  static inline LocalNotificationHandler_Korvane* Instance = nullptr;

  static constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
  static constexpr std::int64_t kMillisecondsPerHour = 3'600'000;
  static constexpr std::int32_t kFirstId = 1000;

  /// The reminder messages; a scene may give its own.
  std::vector<std::string> notificationTexts = {
      "Your train is waiting at the station. All aboard!",
      "Passengers are lining up. Come and pick them up!",
      "New levels are waiting down the line.",
      "Your garage misses you. Earn gold for the next train!",
      "The track is clear. Ready for another run?",
  };
  /// The stored id list as last read or written.
  std::string notificationString;
  /// The id being scheduled or cancelled.
  std::int32_t notificationId = 0;
  std::vector<std::int32_t> allNotifications;

  /// A span of time in milliseconds.
  static std::int64_t ToMilliseconds(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                     std::int64_t seconds);

  /// One reminder per message, id 1000 + i due i days from now (i from 1), each with a message
  /// drawn at random; the ids are appended to the stored list. Nothing without the bridge.
  void ScheduleNotifications();
  /// Cancels every stored id of at least 1 and stores the empty list. Nothing without the bridge.
  void CancelNotifications();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ScopedConnection appInBackground_;
};
