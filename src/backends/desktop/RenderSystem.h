#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace desktop {

class SceneRenderer;
class UiRenderer;

/// The drawing phase of the desktop frame: the 3D scene, then the user interface on top, into
/// the window's back buffer (the loop presents it). Needs the window's GL context current.
class RenderSystem : public engine::EngineSystem {
 public:
  explicit RenderSystem(engine::Engine& engine);
  ~RenderSystem() override;

  /// Size of the drawable area in pixels.
  void SetViewport(int width, int height);
  /// False when a shader did not build (the log says why).
  bool ready() const;
  /// Frees every GL object while the context is still current; nothing is drawn afterwards.
  void ReleaseGl();

  void Render() override;
  void OnComponentAdded(engine::Component& component) override;

 private:
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace desktop
