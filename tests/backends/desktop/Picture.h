#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace desktop_test {

/// An RGB picture read back from a PNG, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  /// The pixel at x and y counted from the bottom, as the game counts screen rows.
  engine::Color At(int x, int yFromBottom) const;
  /// Pixels in the box (fractions of the picture, y from the bottom) that match.
  template <typename Match>
  int Count(float x0, float y0, float x1, float y1, Match match) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) n += match(At(x, y)) ? 1 : 0;
    }
    return n;
  }
  /// Number of different colours in the whole picture.
  std::size_t DistinctColours() const;
};

/// An empty picture when the file cannot be read.
Picture ReadPng(const std::string& path);

/// Each channel within tolerance of the wanted colour.
bool Near(engine::Color c, engine::Color want, float tolerance);
/// Lighting and fog change brightness and wash colours out, but keep which channels lead and by
/// about how much: true when c is want scaled by some brightness, within tolerance.
bool SameHue(engine::Color c, engine::Color want, float tolerance);

}  // namespace desktop_test
