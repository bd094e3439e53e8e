#pragma once

#include <memory>
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/ui/Rect.h"

namespace gles {

class MultisampleTarget;
class PictureReader;
class SceneRenderer;
class TextRasterizer;
class UiRenderer;

/// The drawing phase of a frame: the 3D scene, then the user interface on top, into the
/// current framebuffer (the platform presents it). Needs the GL context current whenever the
/// engine steps, until ReleaseGl.
class RenderSystem : public engine::EngineSystem {
 public:
  RenderSystem(std::unique_ptr<PictureReader> pictures, std::unique_ptr<TextRasterizer> texts);
  ~RenderSystem() override;

  /// Size of the drawable area in pixels.
  void SetViewport(int width, int height);
  /// The game controller's focus ring over the user interface, screen pixels; none by default.
  void SetFocusRing(std::optional<engine::Rect> ring) { focusRing_ = ring; }
  /// Samples a pixel for smooth edges, drawn offscreen and resolved into the window's
  /// framebuffer from the second frame on; 0 or 1 draws straight into it.
  void SetSamples(int samples) { samples_ = samples; }
  /// False when a shader did not build (the log says why).
  bool ready() const;
  /// Frees every GL object while the context is still current; nothing is drawn afterwards.
  void ReleaseGl();
  /// GL draw calls of the last frame drawn, scene and user interface together.
  int drawCalls() const { return drawCalls_; }

  void Render() override;

 private:
  std::unique_ptr<PictureReader> pictures_;
  std::unique_ptr<TextRasterizer> texts_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<MultisampleTarget> multisample_;
  int samples_ = 0;
  int width_ = 0;
  int height_ = 0;
  int drawCalls_ = 0;
  std::optional<engine::Rect> focusRing_;
  long framesDrawn_ = 0;
};

}  // namespace gles
