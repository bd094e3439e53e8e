/*
 * Checks the figures that FrameStats derives from recorded frame times and draw calls, and the
 * exact report it prints.
 */
#include "backends/desktop/FrameStats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(FrameStats, PrintsFirstFrameMedianAndTailTimesAndMedianDrawCalls) {
  desktop::FrameStats stats;
  stats.firstFrameMs = 180.4;
  for (int i = 1; i <= 100; ++i) stats.frameMs.push_back(i);  // 1 to 100 ms
  stats.drawCalls = {40, 12, 30, 900, 25};
  // Of the two middle values, 50 and 51, the median is the upper one, not their average of 50.5.
  EXPECT_DOUBLE_EQ(stats.Percentile(50), 51);
  EXPECT_DOUBLE_EQ(stats.Percentile(99), 99);
  // Sorted, the counts are 12, 25, 30, 40 and 900.
  EXPECT_EQ(stats.MedianDrawCalls(), 30) << "one heavy frame does not move the median";

  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  stats.Print(out);
  std::rewind(out);
  std::string text(256, '\0');
  // Cut to the bytes actually read, so no padding spoils the exact comparison.
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  EXPECT_EQ(text,
            "first frame: 180.4 ms after start\n"
            "frames: 100, frame time median 51.00 ms, 99th percentile 99.00 ms\n"
            "draw calls 30 per frame (median)\n");
}

TEST(FrameStats, NoFramesGiveZeroes) {
  const desktop::FrameStats stats;
  EXPECT_DOUBLE_EQ(stats.Percentile(50), 0);
  EXPECT_EQ(stats.MedianDrawCalls(), 0);
}

}  // namespace
