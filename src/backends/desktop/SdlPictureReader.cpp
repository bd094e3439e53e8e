/*
 * Loads a picture file through SDL_image and hands back its pixels as plain RGBA bytes. A failed
 * load is logged and gives an empty result.
 */
#include "backends/desktop/SdlPictureReader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "backends/desktop/SdlPixels.h"
#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"

namespace desktop {

SdlPictureReader::SdlPictureReader() {
  // IMG_Init returns the formats it has ready; one of the two is enough here. The flag decides
  // whether the destructor calls IMG_Quit, and Read does not consult it.
  ready_ = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) != 0;
}

SdlPictureReader::~SdlPictureReader() {
  if (ready_) IMG_Quit();
}

std::string SdlPictureReader::Resolve(const std::string& path) {
  if (std::filesystem::path(path).is_absolute()) return path;
  return engine::AssetPath(path).string();
}

gles::RgbaPixels SdlPictureReader::Read(const std::string& path) {
  const std::string file = Resolve(path);
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    engine::Debug::LogError("Picture " + file + " does not read: " + IMG_GetError());
    return {};
  }
  gles::RgbaPixels pixels = ToRgbaPixels(surface);
  SDL_FreeSurface(surface);
  return pixels;
}

}  // namespace desktop
