#include "backends/gles/SpriteCache.h"

namespace gles {

const GlTexture& SpriteCache::Get(const std::string& path, std::uint32_t version) {
  auto it = textures_.find(path);
  if (it != textures_.end() && it->second.first == version) return it->second.second;
  GlTexture texture(reader_.Read(path));
  if (it == textures_.end()) it = textures_.emplace(path, std::make_pair(version, GlTexture())).first;
  // The old picture may already be in this frame's draws.
  if (it->second.second) replaced_.push_back(std::move(it->second.second));
  it->second = {version, std::move(texture)};
  return it->second.second;
}

}  // namespace gles
