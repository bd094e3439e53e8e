#pragma once

#include "backends/gles/Gl.h"
#include "backends/gles/RgbaPixels.h"

namespace gles {

/// A 2D texture owned by the drawing code, sampled linearly and clamped at its edges; moves,
/// never copies.
class GlTexture {
 public:
  GlTexture() = default;
  /// Uploads the pixels; an empty texture when there are none.
  explicit GlTexture(const RgbaPixels& pixels);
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

}  // namespace gles
