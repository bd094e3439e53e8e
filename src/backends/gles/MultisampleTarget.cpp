/*
 * Lets a frame be drawn into multisampled buffers and then copied, averaged, to the window. Begin
 * reuses the buffers while size and requested sample count stay the same and otherwise has Make
 * rebuild them; Resolve must follow only a Begin that returned true. After a failure Begin sends
 * drawing straight to the window.
 */
#include "backends/gles/MultisampleTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace gles {
namespace {

// A multisampled resolve must write the very format it reads, so the target takes the window's:
// with or without alpha.
GLenum WindowColourFormat() {
  // GL_BACK names a buffer of the window's framebuffer, so that must be bound for the query. Make
  // binds its own only later.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint alphaBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
  return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

MultisampleTarget::~MultisampleTarget() { Release(); }

void MultisampleTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Release harmless and tell Begin that nothing is built.
  framebuffer_ = colour_ = depth_ = 0;
  samples_ = 0;
}

bool MultisampleTarget::Make(int width, int height, int samples) {
  Release();
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  const int used = std::min(samples, static_cast<int>(most));
  // One sample smooths nothing, so this counts as a failure.
  if (used < 2) return false;
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, WindowColourFormat(), width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Frees the partly built buffers; deleting the bound framebuffer also returns the binding to
    // the window's.
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = used;
  return true;
}

bool MultisampleTarget::Begin(int width, int height, int samples) {
  if (samples < 2 || width <= 0 || height <= 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  // Compares with the requested count, not the one in use: asking for 8 where GL offers 4 would
  // otherwise rebuild the buffers every frame.
  const bool stale = !framebuffer_ || width != width_ || height != height_ || samples != requested_;
  // After a failure the same count is not tried again, even at a new size, so the error is logged
  // once instead of every frame; a different count gets a fresh attempt.
  if (stale && !(failed_ && samples == requested_)) {
    requested_ = samples;
    failed_ = !Make(width, height, samples);
    if (failed_) {
      engine::Debug::LogError("No " + std::to_string(samples) + "x multisampled framebuffer: edges stay rough");
    }
  }
  if (failed_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void MultisampleTarget::Resolve() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A multisampled source needs equal rectangles on both sides, so the copy cannot scale.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The samples are not needed again: tiled GPUs then need not write them back to memory.
  const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  // Must come after the copy, while the target is still bound for reading.
  glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, attachments);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace gles
