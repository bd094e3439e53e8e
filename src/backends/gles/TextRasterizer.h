#pragma once

#include <string>

#include "backends/gles/RgbaPixels.h"

namespace gles {

/// Turns strings into pictures with the platform's fonts (Latin, Greek and Cyrillic).
class TextRasterizer {
 public:
  enum class Align { Left, Center, Right };

  virtual ~TextRasterizer() = default;
  /// White text on transparent, cropped to the text's lines; empty pixels when nothing can be
  /// drawn (no font). wrapWidth 0 keeps each line whole; line breaks in the text still break.
  /// align places the lines of wrapped text against each other.
  virtual RgbaPixels Rasterize(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, Align align) = 0;
};

}  // namespace gles
