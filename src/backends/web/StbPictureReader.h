#pragma once

#include <string>

#include "backends/gles/PictureReader.h"

namespace web {

/// Pictures (PNG, JPEG) decoded with stb_image in the page. Absolute paths (downloads in the
/// data folder) are read as they are, others under the packaged assets folder.
class StbPictureReader : public gles::PictureReader {
 public:
  gles::RgbaPixels Read(const std::string& path) override;
};

}  // namespace web
