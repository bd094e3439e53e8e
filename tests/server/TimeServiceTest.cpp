/*
 * Checks the time text the server answers with, in the form day-month-year#hour:minute:second.
 * IsAnswer is tested as the judge of such texts, Answer with a clock the test moves by hand, and
 * Format with a chosen time zone. The zone belongs to the whole process, so ScopedZone sets it for
 * one test and puts it back.
 */
#include "TimeService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "support/ScopedEnv.h"

namespace {

using tambrel_server::TimeService;

/// The process's time zone while alive.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    env_.emplace("TZ", zone);
    // The C library takes up a changed TZ only when tzset runs.
    tzset();
  }
  ~ScopedZone() {
    // The optional allows the variable to be restored before tzset. A plain member would be
    // restored only after this body, leaving the test's zone in force.
    env_.reset();
    tzset();
  }

 private:
  std::optional<testing_support::ScopedEnv> env_;
};

TEST(TimeService, AcceptsOnlyRealInstantsInTheAnswerForm) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"31-12-2026#23:59:59", true},
      {"01-01-2027#00:00:00", true},
      {"29-02-2028#12:00:00", true},   // leap year
      {"29-02-2027#12:00:00", false},  // not a leap year
      {"31-04-2026#12:00:00", false},
      {"00-01-2026#12:00:00", false},
      {"15-13-2026#12:00:00", false},
      {"15-06-2026#24:00:00", false},
      {"15-06-2026#12:60:00", false},
      {"15-06-2026#12:00:60", false},
      {"1-6-2026#1:2:3", false},  // the parts are always two digits, the year four
      {"2026-06-15#12:00:00", false},
      {"15-06-2026 12:00:00", false},
      {"15-06-2026#12:00:00\n", false},
      {"15-06-2026#12:0a:00", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeService::IsAnswer(c.text), c.valid) << '"' << c.text << '"';
}

TEST(TimeService, AnswersTheClocksLocalTimeUnlessFixed) {
  ScopedZone zone("UTC");
  // 2026-12-31 23:59:59 UTC
  const auto lastSecond = std::chrono::sys_days{std::chrono::year{2026} / 12 / 31} + std::chrono::hours{23} +
                          std::chrono::minutes{59} + std::chrono::seconds{59};
  auto now = std::chrono::system_clock::time_point(lastSecond);

  // The clock reads now by reference, so moving the variable moves the time. One second more
  // carries through every field into the new year.
  TimeService clock(std::nullopt, [&] { return now; });
  EXPECT_EQ(clock.Answer(), "31-12-2026#23:59:59");
  now += std::chrono::seconds{1};
  EXPECT_EQ(clock.Answer(), "01-01-2027#00:00:00");

  TimeService fixed("15-06-2026#08:05:03", [&] { return now; });
  EXPECT_EQ(fixed.Answer(), "15-06-2026#08:05:03");
  now += std::chrono::hours{5};
  EXPECT_EQ(fixed.Answer(), "15-06-2026#08:05:03");
}

TEST(TimeService, LocalTimeFollowsTheServersZone) {
  // POSIX zone texts count hours west of UTC as positive, so -02 turns 12:00 UTC into 14:00.
  ScopedZone zone("UTC-02");  // two hours east of UTC
  const auto noon = std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{12};
  EXPECT_EQ(TimeService::Format(std::chrono::system_clock::time_point(noon)), "15-06-2026#14:00:00");
}

}  // namespace
