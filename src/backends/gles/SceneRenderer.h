#pragma once

#include <array>

#include "backends/gles/Gl.h"
#include "backends/gles/GlShader.h"
#include "backends/gles/SceneDrawList.h"
#include "platform/graphics/Camera.h"

namespace gles {

/// Draws the 3D scene: the active MeshRenderers through the main camera, lit by the main light
/// with ambient light and distance fog, one instanced call per batch of the frame's draw list.
/// Needs a current GL context for its whole life.
class SceneRenderer {
 public:
  SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  /// False when the shaders could not be built (the scene is then left undrawn).
  bool ready() const { return shader_.valid(); }
  /// Clears to the camera's background (a dark grey without a camera) and draws the meshes.
  /// Returns the number of draw calls made.
  int Draw(int width, int height);

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint buffers[2] = {0, 0};
    GLsizei indexCount = 0;
  };

  void Upload(engine::MeshShape shape, ShapeDetail detail);
  void SetFrameUniforms(const SceneView& view, const engine::CameraDef& camera);
  /// Uploads the frame's instances and draws the list's batches; returns the calls made.
  int DrawBatches();
  void PointInstancesAt(std::uint32_t first) const;

  GlShader shader_;
  // By shape, full then coarse.
  std::array<std::array<GpuMesh, 2>, 8> meshes_{};
  GLuint instanceBuffer_ = 0;
  SceneDrawList list_;
  struct Uniforms {
    GLint viewProjection, cameraPosition, lightDirection, lightColor, ambient, fogColor, fogRange;
  } u_{};
};

}  // namespace gles
