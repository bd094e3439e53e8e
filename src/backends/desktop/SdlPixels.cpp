/*
 * Converts a surface to RGBA and copies it into a tightly packed byte buffer, leaving the caller's
 * surface for the caller to free.
 */
#include "backends/desktop/SdlPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace desktop {

gles::RgbaPixels ToRgbaPixels(SDL_Surface* surface) {
  if (!surface) return {};
  // RGBA32 is red, green, blue, alpha in memory order whatever the machine.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  gles::RgbaPixels out;
  out.width = rgba->w;
  out.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  out.bytes.resize(row * static_cast<std::size_t>(rgba->h));
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad its rows, so source rows are pitch bytes apart and output rows width * 4: at
    // width 3, output row 2 starts at byte 24.
    const std::size_t offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + offset;
    std::copy(src, src + row, out.bytes.data() + static_cast<std::size_t>(y) * row);
  }
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace desktop
