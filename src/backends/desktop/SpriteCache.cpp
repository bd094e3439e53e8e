/*
 * Loads pictures into GL textures on first request and keeps one version per path. Failed loads
 * are kept as empty textures, so the file is not read again until the version changes.
 */
#include "backends/desktop/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"

namespace desktop {

SpriteCache::SpriteCache() { ready_ = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) != 0; }

SpriteCache::~SpriteCache() {
  // Deletes the GL textures, so the context must still be current here.
  textures_.clear();
  if (ready_) IMG_Quit();
}

std::string SpriteCache::Resolve(const std::string& path) {
  const std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  return engine::AssetPath(path).string();
}

const GlTexture& SpriteCache::Get(const std::string& path, std::uint32_t version) {
  auto it = textures_.find(path);
  if (it != textures_.end() && it->second.first == version) return it->second.second;
  const std::string file = Resolve(path);
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) engine::Debug::LogError("Picture " + file + " does not read: " + IMG_GetError());
  GlTexture texture(surface);
  if (surface) SDL_FreeSurface(surface);
  auto& slot = textures_[path];
  // Replaces an older version in place and deletes its texture; references from earlier calls for
  // this path then see the new picture.
  slot = {version, std::move(texture)};
  return slot.second;
}

}  // namespace desktop
