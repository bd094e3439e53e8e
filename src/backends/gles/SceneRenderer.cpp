/*
 * Draws the 3D scene with instancing, one call per batch. The constructor builds the shader and
 * uploads fixed vertex and index buffers for each shape, every form under its own vertex array.
 * Draw clears the target, has list_ sort the active renderers into batches, sets the uniforms and
 * hands over to DrawBatches, which streams the instances into one shared buffer. Before each call
 * the batch's vertex array is bound and then aimed at its range of that buffer, in that order.
 */
#include "backends/gles/SceneRenderer.h"

#include <cstddef>
#include <limits>

#include "backends/gles/ShapeGeometry.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"

namespace gles {
namespace {

using engine::Matrix4;
using engine::Vector3;

// Vertex inputs: the shape's own, then the instance's (one step per instance).
enum Attribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  // Takes locations 2 to 4, and the normal columns 5 to 7; the numbers must match the layout
  // qualifiers in kVertex.
  kModelRow0 = 2,   // three rows
  kNormalColumn0 = 5,  // three columns
  kColor = 8,
  kEmissive = 9,
};

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec3 aNormal0;
layout(location = 6) in vec3 aNormal1;
layout(location = 7) in vec3 aNormal2;
layout(location = 8) in vec4 aColor;
layout(location = 9) in float aEmissive;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec3 vFromCamera;
flat out vec4 vColor;
flat out float vEmissive;
void main() {
  vec4 local = vec4(aPosition, 1.0);
  vec4 world = vec4(dot(aModel0, local), dot(aModel1, local), dot(aModel2, local), 1.0);
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  // The distance itself is taken per pixel: interpolated across a large ground triangle it
  // would be far too long near the camera.
  vFromCamera = world.xyz - uCameraPosition;
  vColor = aColor;
  vEmissive = aEmissive;
  gl_Position = uViewProjection * world;
}
)";

// Fog grows linearly with distance: with a range of 10 to 50, a pixel 30 away gets (30 - 10) / 40
// = 0.5. The 0.001 floor avoids dividing by zero when both ends are equal. The hemisphere factor
// runs from 0.6 for a normal pointing straight down to 1.0 for one straight up.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec3 vFromCamera;
flat in vec4 vColor;
flat in float vEmissive;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // Sky above, ground bounce below: a touch of shape on the sides the sun does not reach.
  float hemisphere = 0.8 + 0.2 * n.y;
  vec3 lit = vColor.rgb * (uAmbient * hemisphere + uLightColor * diffuse);
  vec3 shaded = mix(lit, vColor.rgb, vEmissive);
  float fog = clamp((length(vFromCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(shaded, uFogColor, fog), vColor.a);
}
)";

Vector3 Rgb(engine::Color c, float scale = 1.0f) { return {c.r * scale, c.g * scale, c.b * scale}; }

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

SceneRenderer::SceneRenderer() {
  // On failure no buffers or vertex arrays are made: their names stay 0, which the destructor
  // skips, and Draw stops after clearing.
  if (!shader_.Build("scene", kVertex, kFragment)) return;
  u_ = {shader_.Uniform("uViewProjection"), shader_.Uniform("uCameraPosition"), shader_.Uniform("uLightDirection"),
        shader_.Uniform("uLightColor"),     shader_.Uniform("uAmbient"),        shader_.Uniform("uFogColor"),
        shader_.Uniform("uFogRange")};
  glGenBuffers(1, &instanceBuffer_);
  // The index doubles as the MeshShape value, so the enumerators must run from 0 to 7 without
  // gaps.
  for (std::size_t i = 0; i < meshes_.size(); ++i) {
    const auto shape = static_cast<engine::MeshShape>(i);
    Upload(shape, ShapeDetail::Full);
    // Flat-sided shapes keep an empty coarse slot (no vertex array, no indices), so a batch of
    // them must ask for the full form or nothing is drawn.
    if (IsRounded(shape)) Upload(shape, ShapeDetail::Coarse);
  }
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  for (auto& forms : meshes_) {
    for (GpuMesh& gpu : forms) {
      if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
      if (gpu.buffers[0]) glDeleteBuffers(2, gpu.buffers);
    }
  }
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void SceneRenderer::Upload(engine::MeshShape shape, ShapeDetail detail) {
  const ShapeMesh mesh = BuildShape(shape, detail);
  GpuMesh& gpu = meshes_[static_cast<std::size_t>(shape)][static_cast<std::size_t>(detail)];
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(2, gpu.buffers);
  // Bound first because the vertex array records what follows: the element buffer binding, the
  // enabled inputs and the buffer each pointer call reads from.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), Offset(offsetof(ShapeVertex, normal)));
  // Locations 2 to 9 are only enabled and set to advance once per instance here; their pointers
  // come from PointInstancesAt before each draw.
  for (GLuint a = kModelRow0; a <= kEmissive; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

// Needs the batch's vertex array bound and instanceBuffer_ on GL_ARRAY_BUFFER, since the pointer
// calls capture both. An instance is 12 + 9 + 4 + 1 = 26 floats, or 104 bytes, so first = 3 starts
// at byte 312 and its colour at 312 + 84 = 396.
void SceneRenderer::PointInstancesAt(std::uint32_t first) const {
  // Without a base-instance draw (not in GL ES 3.0), each batch points the instance inputs
  // at its own range of the frame's buffer.
  const std::size_t base = first * sizeof(MeshInstance);
  constexpr GLsizei kStride = sizeof(MeshInstance);
  for (GLuint row = 0; row < 3; ++row) {
    glVertexAttribPointer(kModelRow0 + row, 4, GL_FLOAT, GL_FALSE, kStride,
                          Offset(base + offsetof(MeshInstance, model) + row * 4 * sizeof(float)));
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttribPointer(kNormalColumn0 + column, 3, GL_FLOAT, GL_FALSE, kStride,
                          Offset(base + offsetof(MeshInstance, normal) + column * 3 * sizeof(float)));
  }
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kStride, Offset(base + offsetof(MeshInstance, color)));
  glVertexAttribPointer(kEmissive, 1, GL_FLOAT, GL_FALSE, kStride, Offset(base + offsetof(MeshInstance, emissive)));
}

void SceneRenderer::SetFrameUniforms(const SceneView& view, const engine::CameraDef& camera) {
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, view.viewProjection.m.data());
  glUniform3f(u_.cameraPosition, view.eye.x, view.eye.y, view.eye.z);
  const engine::Light* light = engine::Light::main();
  // Points the way the light travels; the shader negates it and does not normalise it, so any
  // other length than one would scale the diffuse light.
  const Vector3 toward = light ? light->direction() : Vector3{0.3f, -1.0f, 0.4f}.normalized();
  const Vector3 sun = light ? Rgb(light->settings.color, light->settings.intensity) : Vector3{0.9f, 0.9f, 0.9f};
  const Vector3 ambient = light ? Rgb(light->settings.ambient) : Vector3{0.4f, 0.4f, 0.45f};
  glUniform3f(u_.lightDirection, toward.x, toward.y, toward.z);
  glUniform3f(u_.lightColor, sun.x, sun.y, sun.z);
  glUniform3f(u_.ambient, ambient.x, ambient.y, ambient.z);
  glUniform3f(u_.fogColor, camera.fogColor.r, camera.fogColor.g, camera.fogColor.b);
  // Without fog the range is pushed past anything the camera can see.
  glUniform2f(u_.fogRange, camera.fog ? camera.fogStart : 1e9f, camera.fog ? camera.fogEnd : 2e9f);
}

int SceneRenderer::Draw(int width, int height) {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Color background = camera ? camera->settings.backgroundColor : engine::Color::FromRgb(0x202428);
  glViewport(0, 0, width, height);
  // Both the scissor test and the depth mask limit glClear, so they are reset before it.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Checked after the clear, so the background still shows; a zero height must not reach the
  // aspect ratio below.
  if (!camera || !ready() || width <= 0 || height <= 0) return 0;

  const engine::CameraDef& settings = camera->settings;
  const Matrix4 projection = camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height));
  // For a perspective projection, at(1, 1) is one over the tangent of half the vertical field of
  // view. At 90 degrees and 1080 pixels high, pixelsPerUnit is 1 * 1080 * 0.5 = 540, so a unit
  // length 10 away spans 54 pixels.
  const SceneView view{
      .viewProjection = projection * camera->ViewMatrix(),
      .eye = camera->transform().position(),
      .fogEnd = settings.fog ? settings.fogEnd : std::numeric_limits<float>::infinity(),
      .pixelsPerUnit = projection.at(1, 1) * static_cast<float>(height) * 0.5f,
  };
  list_.Build(engine::MeshRenderer::Active(), view);

  // glUniform calls write to the program in use, so this must precede SetFrameUniforms.
  shader_.Use();
  SetFrameUniforms(view, settings);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  const int calls = DrawBatches();
  // The last batch may leave depth writes off, blending or culling on and clockwise faces in
  // front; these are undone for whatever draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  return calls;
}

int SceneRenderer::DrawBatches() {
  const auto& instances = list_.instances();
  // This binding is not part of a vertex array, so it outlasts the glBindVertexArray calls in the
  // loop and serves every PointInstancesAt.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame, so that the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
               GL_STREAM_DRAW);
  int calls = 0;
  bool blending = false;
  for (const MeshBatch& batch : list_.batches()) {
    // Switched once and never back: this relies on the list placing every opaque batch before the
    // first blended one.
    if (batch.blended && !blending) {
      // See-through parts over the opaque ones, without hiding what lies behind them.
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    // Solid shapes show only their outside; see-through ones show their far side through it.
    // The world is left-handed (x right, y up, z ahead), so a face whose (b - a) x (c - a)
    // points at the eye runs clockwise on screen, and a mirrored one counter-clockwise.
    if (!batch.blended && IsClosed(batch.shape)) {
      glEnable(GL_CULL_FACE);
      glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    const GpuMesh& gpu = meshes_[static_cast<std::size_t>(batch.shape)][static_cast<std::size_t>(batch.detail)];
    glBindVertexArray(gpu.vao);
    PointInstancesAt(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++calls;
  }
  return calls;
}

}  // namespace gles
