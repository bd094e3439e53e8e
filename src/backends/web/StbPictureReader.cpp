/*
 * Loads a picture file whole and decodes it to RGBA. A failed read or decode is logged and gives a
 * default picture, so callers get no exception or reason from here.
 */
#include "backends/web/StbPictureReader.h"

#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"
#include "platform/serialization/AtomicFile.h"

namespace web {
namespace {

// Larger than any picture the game shows; a bigger file is not read into memory.
constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

}  // namespace

gles::RgbaPixels StbPictureReader::Read(const std::string& path) {
  const std::filesystem::path file = std::filesystem::path(path).is_absolute() ? std::filesystem::path(path)
                                                                               : engine::AssetPath(path);
  std::string error;
  const auto bytes = engine::AtomicFile::Read(file, kMaxFileBytes, &error);
  int width = 0, height = 0, channels = 0;
  stbi_uc* decoded = bytes ? stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height,
                                                   &channels, 4)
                           : nullptr;
  if (!decoded) {
    // Without bytes the reason comes from the file read, otherwise from the decoder.
    engine::Debug::LogError("Picture " + file.string() + " does not read: " + (bytes ? stbi_failure_reason() : error));
    return {};
  }
  // Asking for 4 channels makes stb_image return four bytes per pixel whatever the file held, so
  // the size uses 4 and not channels. The copy must come before the free.
  gles::RgbaPixels pixels{width, height, {decoded, decoded + static_cast<std::size_t>(width) * height * 4}};
  stbi_image_free(decoded);
  return pixels;
}

}  // namespace web
