/*
 * Uploads an SDL surface into a GL texture and ties the texture's life to the object. An id of 0
 * means empty: failed uploads and moved-from objects have it, and deletion is skipped for it.
 */
#include "backends/desktop/GlTexture.h"

#include <SDL.h>

#include <utility>

namespace desktop {

GlTexture::GlTexture(SDL_Surface* surface) {
  if (!surface) return;
  // RGBA bytes in memory order; the only layout every GL and GL ES version takes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return;
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL counts the row length in pixels, SDL's pitch in bytes; at 4 bytes a pixel a pitch of 64 is
  // 16.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  // Unpack settings outlive this upload, so the row length goes back to 0.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // No mipmaps are uploaded, and GL's default minifying filter would need them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  width_ = rgba->w;
  height_ = rgba->h;
  SDL_FreeSurface(rgba);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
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

}  // namespace desktop
