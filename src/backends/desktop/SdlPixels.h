#pragma once

#include "backends/gles/RgbaPixels.h"

struct SDL_Surface;

namespace desktop {

/// The surface's pixels as RGBA bytes, rows top first; empty when it cannot be converted.
gles::RgbaPixels ToRgbaPixels(SDL_Surface* surface);

}  // namespace desktop
