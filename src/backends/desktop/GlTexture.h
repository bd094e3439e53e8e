#pragma once

#include "backends/desktop/Gl.h"

struct SDL_Surface;

namespace desktop {

/// A 2D texture owned by the drawing code; moves, never copies.
class GlTexture {
 public:
  GlTexture() = default;
  /// Uploads any SDL surface (converted to RGBA bytes first); an empty texture on failure.
  explicit GlTexture(SDL_Surface* surface);
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  ~GlTexture();

  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace desktop
