#include "services/hub/ServerTime.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <system_error>

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// Splits text at separator into exactly count decimal integers; blanks around each are
/// allowed (a server's answer may end in a line break).
bool ReadNumbers(std::string_view text, char separator, int* numbers, int count) {
  for (int i = 0; i < count; ++i) {
    const std::size_t end = i + 1 < count ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return false;
    const std::string_view piece = Trimmed(text.substr(0, end));
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), numbers[i]);
    if (ec != std::errc() || ptr != piece.data() + piece.size()) return false;
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return true;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> ServerTime::Parse(std::string_view text) {
  const std::size_t hash = text.find('#');
  if (hash == std::string_view::npos) return std::nullopt;
  int date[3];  // day, month, year
  int clock[3];  // hour, minute, second
  if (!ReadNumbers(text.substr(0, hash), '-', date, 3) || !ReadNumbers(text.substr(hash + 1), ':', clock, 3)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day day{std::chrono::year(date[2]), std::chrono::month(date[1]),
                                        std::chrono::day(date[0])};
  if (!day.ok() || clock[0] < 0 || clock[0] > 23 || clock[1] < 0 || clock[1] > 59 || clock[2] < 0 || clock[2] > 59) {
    return std::nullopt;
  }
  // The service answers in the same local time as the device clock it stands in for.
  std::tm tm{};
  tm.tm_mday = date[0];
  tm.tm_mon = date[1] - 1;
  tm.tm_year = date[2] - 1900;
  tm.tm_hour = clock[0];
  tm.tm_min = clock[1];
  tm.tm_sec = clock[2];
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  // The clock counts nanoseconds in 64 bits, so it ends in 2262; a later year is no answer.
  // (Compared as durations: where time_t has 32 bits, as in the browser, no year is too late.)
  const std::chrono::seconds sinceEpoch{t};
  const auto limit = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max());
  if (sinceEpoch > limit || sinceEpoch < -limit) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}
