#pragma once

#include "backends/gles/Gl.h"

namespace gles {

/// An offscreen colour and depth buffer with several samples a pixel, resolved into the
/// window's framebuffer at the end of the frame. Smooth edges this way need nothing of the
/// window itself, which opens faster without them, and work the same in a browser canvas. Needs a
/// current GL context for its whole life.
class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;
  ~MultisampleTarget();

  /// Binds the target for drawing, made or remade for this size and sample count (no more than
  /// GL offers). False, with the window's framebuffer bound, when it cannot be made.
  bool Begin(int width, int height, int samples);
  /// Averages the samples into the window's framebuffer and leaves that bound.
  void Resolve();
  /// Samples a pixel of the buffers in use; 0 before the first Begin.
  int samples() const { return samples_; }

 private:
  void Release();
  bool Make(int width, int height, int samples);

  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  int requested_ = 0;
  bool failed_ = false;
};

}  // namespace gles
