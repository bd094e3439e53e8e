#include "TimeService.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include <httplib.h>

namespace tambrel_server {
namespace {

/// The decimal value of text[from, from + digits), or -1 when any of them is not a digit.
int Digits(std::string_view text, std::size_t from, std::size_t digits) {
  int value = 0;
  for (std::size_t i = from; i < from + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

TimeService::TimeService(std::optional<std::string> fixedAnswer, Clock now)
    : fixedAnswer_(std::move(fixedAnswer)), now_(std::move(now)) {}

bool TimeService::IsAnswer(std::string_view text) {
  // dd-mm-yyyy#HH:MM:SS
  if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != '#' || text[13] != ':' ||
      text[16] != ':') {
    return false;
  }
  const int day = Digits(text, 0, 2);
  const int month = Digits(text, 3, 2);
  const int year = Digits(text, 6, 4);
  const int hour = Digits(text, 11, 2);
  const int minute = Digits(text, 14, 2);
  const int second = Digits(text, 17, 2);
  if (day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || second < 0) return false;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  return date.ok() && hour < 24 && minute < 60 && second < 60;
}

std::string TimeService::Format(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[80];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d#%02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::string TimeService::Answer() const { return fixedAnswer_ ? *fixedAnswer_ : Format(now_()); }

void TimeService::Mount(httplib::Server& http) const {
  http.Get("/time.php", [this](const httplib::Request&, httplib::Response& response) {
    response.set_content(Answer(), "text/plain");
  });
}

}  // namespace tambrel_server
