#pragma once

#include <cstdio>
#include <vector>

namespace desktop {

/// Frame timings and draw calls of a run, for `--stats`.
struct FrameStats {
  /// From the program's start to the first frame on screen, in milliseconds.
  double firstFrameMs = 0.0;
  /// One entry per frame after the first: events, game step, drawing and presenting.
  std::vector<double> frameMs;
  /// GL draw calls of each frame drawn, the first one included.
  std::vector<int> drawCalls;

  /// The p-th percentile (0 to 100, nearest rank) of the frame times; 0 without frames.
  double Percentile(double p) const;
  /// The median of the draw calls a frame; 0 without frames.
  int MedianDrawCalls() const;
  /// Writes the three lines that `--stats` promises.
  void Print(std::FILE* out) const;
};

}  // namespace desktop
