#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backends/gles/GlTexture.h"
#include "backends/gles/PictureReader.h"

namespace gles {

/// Pictures read once per path and version. A file that does not read is drawn as the image's
/// plain colour (the reader says why, once per version).
class SpriteCache {
 public:
  explicit SpriteCache(PictureReader& reader) : reader_(reader) {}
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// An empty texture when the file is missing or unreadable. Stays valid to the frame's end,
  /// even when another version of the same path replaces it.
  const GlTexture& Get(const std::string& path, std::uint32_t version);
  /// Ends a frame: frees the pictures that newer versions replaced during it.
  void EndFrame() { replaced_.clear(); }

 private:
  PictureReader& reader_;
  std::map<std::string, std::pair<std::uint32_t, GlTexture>> textures_;
  std::vector<GlTexture> replaced_;
};

}  // namespace gles
