#pragma once

#include <array>
#include <vector>

#include "backends/desktop/Gl.h"
#include "backends/desktop/GlShader.h"
#include "platform/core/ObjectId.h"
#include "platform/graphics/MeshRenderer.h"

namespace engine {
class Engine;
}

namespace desktop {

/// Draws the 3D scene: every active MeshRenderer through the main camera, lit by the main
/// light with ambient light and distance fog. Needs a current GL context for its whole life.
class SceneRenderer {
 public:
  explicit SceneRenderer(engine::Engine& engine);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  /// False when the shaders could not be built (the scene is then left undrawn).
  bool ready() const { return shader_.valid(); }
  void Track(engine::MeshRenderer& renderer);
  /// Clears to the camera's background (a dark grey without a camera) and draws the meshes.
  void Draw(int width, int height);

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint buffers[2] = {0, 0};
    GLsizei indexCount = 0;
  };

  engine::Engine& engine_;
  GlShader shader_;
  std::array<GpuMesh, 8> meshes_{};
  std::vector<engine::ComponentId> renderers_;
  struct Uniforms {
    GLint model, viewProjection, normalMatrix, cameraPosition, color, lightDirection, lightColor, ambient,
        emissive, fogColor, fogRange;
  } u_{};
};

}  // namespace desktop
