#pragma once

#include <string>

#include "backends/gles/PictureReader.h"

namespace desktop {

/// Pictures (PNG, JPEG) decoded with SDL_image. Absolute paths are read as they are, others
/// under the packaged assets folder (engine::AssetPath).
class SdlPictureReader : public gles::PictureReader {
 public:
  SdlPictureReader();
  ~SdlPictureReader() override;
  SdlPictureReader(const SdlPictureReader&) = delete;
  SdlPictureReader& operator=(const SdlPictureReader&) = delete;

  gles::RgbaPixels Read(const std::string& path) override;

  /// The file a sprite path names.
  static std::string Resolve(const std::string& path);

 private:
  bool ready_ = false;
};

}  // namespace desktop
