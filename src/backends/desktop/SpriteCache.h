#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "backends/desktop/GlTexture.h"

namespace desktop {

/// Pictures (PNG, JPEG) read from disk once per path and version. A file that does not read
/// is logged once and drawn as the image's plain colour.
class SpriteCache {
 public:
  SpriteCache();
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// An empty texture when the file is missing or unreadable.
  const GlTexture& Get(const std::string& path, std::uint32_t version);

  /// Where a sprite path points: absolute paths as they are, others under the assets folder
  /// (engine::AssetPath).
  static std::string Resolve(const std::string& path);

 private:
  std::map<std::string, std::pair<std::uint32_t, GlTexture>> textures_;
  bool ready_ = false;
};

}  // namespace desktop
