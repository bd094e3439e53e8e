/*
 * Sorts copies of the recorded frame times and draw-call counts to find medians and percentiles,
 * and prints them as a short report.
 */
#include "backends/desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace desktop {
namespace {

// Takes the values by copy, so sorting leaves the recorded frame order alone.
template <typename T>
T NearestRank(std::vector<T> values, double p) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  // Ranks run from 0 to size - 1: four values at p = 50 give 1.5, which rounds to index 2, the
  // upper middle one.
  const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
  return values[static_cast<std::size_t>(std::lround(rank))];
}

}  // namespace

double FrameStats::Percentile(double p) const { return NearestRank(frameMs, p); }

int FrameStats::MedianDrawCalls() const { return NearestRank(drawCalls, 50.0); }

void FrameStats::Print(std::FILE* out) const {
  std::fprintf(out, "first frame: %.1f ms after start\n", firstFrameMs);
  std::fprintf(out, "frames: %zu, frame time median %.2f ms, 99th percentile %.2f ms\n", frameMs.size(),
               Percentile(50), Percentile(99));
  std::fprintf(out, "draw calls %d per frame (median)\n", MedianDrawCalls());
  std::fflush(out);
}

}  // namespace desktop
