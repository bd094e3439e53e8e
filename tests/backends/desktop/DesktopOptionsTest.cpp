#include "backends/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"

namespace {

desktop::DesktopOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tambrel");
  return desktop::ParseDesktopOptions(static_cast<int>(args.size()), args.data());
}

TEST(DesktopOptions, ScreenshotRunReadsEveryFlag) {
  const auto o = Parse({"--screenshot", "/tmp/a.png", "--after", "2.5", "--fixed-step", "--width", "800",
                        "--height", "600", "--fullscreen", "--msaa", "0", "--no-vsync", "--gles", "--stats"});
  EXPECT_EQ(o.screenshotFile, "/tmp/a.png");
  EXPECT_FLOAT_EQ(o.screenshotAfter, 2.5f);
  EXPECT_TRUE(o.fixedStep);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.msaa, 0);
  EXPECT_FALSE(o.vsync);
  EXPECT_TRUE(o.gles);
  EXPECT_TRUE(o.printStats);
}

TEST(DesktopOptions, BadOrMissingValuesKeepDefaultsAndOtherArgumentsAreLeftAlone) {
  engine::Debug::SetEcho(false);
  const auto o = Parse({"--data-dir", "/x", "--width", "wide", "--height", "-5", "--after", "3s", "--screenshot"});
  engine::Debug::SetEcho(true);
  const desktop::DesktopOptions defaults;
  EXPECT_EQ(o.width, defaults.width);
  EXPECT_EQ(o.height, defaults.height);
  EXPECT_FLOAT_EQ(o.screenshotAfter, defaults.screenshotAfter);
  EXPECT_TRUE(o.screenshotFile.empty());
}

}  // namespace
