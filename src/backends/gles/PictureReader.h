#pragma once

#include <string>

#include "backends/gles/RgbaPixels.h"

namespace gles {

/// Reads the pictures that user-interface images name; each platform decodes its own way.
class PictureReader {
 public:
  virtual ~PictureReader() = default;
  /// The decoded picture, or empty pixels (after logging why) when it does not read.
  virtual RgbaPixels Read(const std::string& path) = 0;
};

}  // namespace gles
