#pragma once

#include <chrono>
#include <optional>
#include <string_view>

/// The maker's time service's answer, "dd-mm-yyyy#HH:MM:SS" in the device's local time.
class ServerTime {
 public:
  /// The moment the answer names; nothing when it is not of that form or names no real day
  /// or time (blanks around each number are allowed, a line break at the end too).
  static std::optional<std::chrono::system_clock::time_point> Parse(std::string_view text);
};
