/*
 * Loads a PNG into packed RGB bytes, top row first, and offers pixel lookup, colour counting and
 * tolerant colour comparison on the result.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace desktop_test {

// Flips the row: in a picture 720 high, yFromBottom 719 reads stored row 0. Callers must stay
// inside the picture, as nothing is checked.
engine::Color Picture::At(int x, int yFromBottom) const {
  const std::size_t i = (static_cast<std::size_t>(height - 1 - yFromBottom) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) * 3;
  return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f, 1.0f};
}

std::size_t Picture::DistinctColours() const {
  std::set<unsigned> colours;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  return colours.size();
}

// Returns an empty picture of size 0 by 0 when the file cannot be loaded.
Picture ReadPng(const std::string& path) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return picture;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  picture.width = rgb->w;
  picture.height = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    // Rows are found by pitch, since SDL may pad them; copying w * 3 bytes drops the padding that
    // At does not expect.
    const auto* row = static_cast<const unsigned char*>(rgb->pixels) + y * rgb->pitch;
    picture.rgb.insert(picture.rgb.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return picture;
}

bool Near(engine::Color c, engine::Color want, float tolerance) {
  return std::fabs(c.r - want.r) < tolerance && std::fabs(c.g - want.g) < tolerance &&
         std::fabs(c.b - want.b) < tolerance;
}

bool SameHue(engine::Color c, engine::Color want, float tolerance) {
  const float cMax = std::max({c.r, c.g, c.b}), wMax = std::max({want.r, want.g, want.b});
  if (cMax < 0.08f || wMax <= 0.0f) return false;
  // Scales the wanted colour to the brightness of c: for c (0.4, 0, 0) and want (0.8, 0, 0), k is
  // 0.5 and the two match.
  const float k = cMax / wMax;
  return Near(c, {want.r * k, want.g * k, want.b * k, 1.0f}, tolerance);
}

}  // namespace desktop_test
