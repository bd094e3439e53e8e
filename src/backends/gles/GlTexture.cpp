/*
 * Uploads pixels into a GL texture and ties the texture's life to one owning object. Moving hands
 * over the id and leaves 0 behind, so exactly one destructor deletes the texture.
 */
#include "backends/gles/GlTexture.h"

#include <utility>

namespace gles {

GlTexture::GlTexture(const RgbaPixels& pixels) {
  // Keeps id 0, which makes the object test as false.
  if (pixels.empty()) return;
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.bytes.data());
  // Only one level is uploaded, so the default mipmapped filter would leave the texture
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  width_ = pixels.width;
  height_ = pixels.height;
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    // The texture held so far is freed before its id is overwritten; the self-move test above
    // keeps it from deleting what it should keep.
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

GlTexture::~GlTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

}  // namespace gles
