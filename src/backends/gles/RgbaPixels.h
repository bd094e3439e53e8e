#pragma once

#include <cstdint>
#include <vector>

namespace gles {

/// A picture as four bytes a pixel (red, green, blue, alpha), rows top first, no padding.
struct RgbaPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;

  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace gles
