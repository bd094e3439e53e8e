/*
 * Checks that arguments parsed against the desktop option table become the right option values,
 * and that bad values are refused. The parsed CommandLine stays in a named variable because
 * ReadDesktopOptions reports a refusal on that same object, where the tests then read the request
 * and error text.
 */
#include "backends/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

engine::CommandLine Line(const std::vector<std::string>& args) {
  const engine::CommandLineSyntax syntax{.program = "tambrel", .options = desktop::DesktopOptionTable()};
  return engine::CommandLine::Parse(syntax, args);
}

TEST(DesktopOptions, ScreenshotRunReadsEveryFlag) {
  engine::CommandLine line = Line({"--screenshot", "/tmp/a.png", "--after", "2.5", "--fixed-step", "--width", "800",
                                   "--height", "600", "--fullscreen", "--msaa", "0", "--no-vsync", "--gles", "--stats"});
  const auto o = desktop::ReadDesktopOptions(line);
  ASSERT_TRUE(o) << line.error();
  EXPECT_EQ(o->screenshotFile, "/tmp/a.png");
  EXPECT_FLOAT_EQ(o->screenshotAfter, 2.5f);
  EXPECT_TRUE(o->fixedStep);
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->msaa, 0);
  EXPECT_FALSE(o->vsync);
  EXPECT_TRUE(o->gles);
  EXPECT_TRUE(o->printStats);

  engine::CommandLine none = Line({});
  const auto defaults = desktop::ReadDesktopOptions(none);
  ASSERT_TRUE(defaults);
  // Compared with a default-constructed DesktopOptions rather than a number, so a new default
  // width does not break the test.
  EXPECT_EQ(defaults->width, desktop::DesktopOptions{}.width);
  EXPECT_TRUE(defaults->vsync);
}

TEST(DesktopOptions, AValueOutOfRangeRefusesTheLineNamingItsFlag) {
  // Zero is refused as a width but accepted for --msaa in the test above, so -1 is the sample
  // count tried here. "3s" starts as a valid number and must still fail on its trailing letter.
  const std::vector<std::vector<std::string>> cases = {
      {"--width", "wide"}, {"--width", "0"}, {"--height", "-5"}, {"--msaa", "-1"}, {"--after", "3s"},
  };
  for (const auto& args : cases) {
    engine::CommandLine line = Line(args);
    EXPECT_FALSE(desktop::ReadDesktopOptions(line)) << args[0] << ' ' << args[1];
    EXPECT_EQ(line.request(), engine::CommandLine::Request::Error);
    EXPECT_NE(line.error().find(args[0]), std::string::npos) << line.error();
  }
}

}  // namespace
