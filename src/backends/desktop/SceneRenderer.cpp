/*
 * Draws the tracked mesh renderers with one shader and one vertex array per generated shape, both
 * built in the constructor. The list of component ids is the shared state: the constructor and
 * Track add to it, and Draw drops ids whose component is gone before looking them up. Draw clears
 * the window, sets the frame's uniforms from the main camera and light, draws opaque meshes as it
 * meets them, then the see-through ones sorted from far to near.
 */
#include "backends/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "backends/desktop/ShapeGeometry.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Frustum.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Matrix4.h"

namespace desktop {
namespace {

using engine::Matrix4;
using engine::Vector3;

// Half the diagonal of the unit box that every generated shape fits in.
constexpr float kUnitBoxRadius = 0.8660254f;

// Absolute values, because a negative scale mirrors a shape but stretches it just as far.
float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec3 vFromCamera;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  // The distance itself is taken per pixel: interpolated across a large ground triangle it
  // would be far too long near the camera.
  vFromCamera = world.xyz - uCameraPosition;
  gl_Position = uViewProjection * world;
}
)";

// The ambient part runs from 1.0 of its strength on a face looking up to 0.6 on one looking down.
// Emissive 1 shows the plain colour without lighting, though fog still covers it. Fog grows
// linearly over uFogRange: from 10 to 50, a pixel 30 away is half fog. The 0.001 floor avoids a
// division by zero when both ends are equal.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec3 vFromCamera;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uEmissive;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // Sky above, ground bounce below: a touch of shape on the sides the sun does not reach.
  float hemisphere = 0.8 + 0.2 * n.y;
  vec3 lit = uColor.rgb * (uAmbient * hemisphere + uLightColor * diffuse);
  vec3 shaded = mix(lit, uColor.rgb, uEmissive);
  float fog = clamp((length(vFromCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(shaded, uFogColor, fog), uColor.a);
}
)";

void SetMatrix3(GLint location, const Matrix4& m) {
  // GL reads the nine floats column by column, so the first three fill column 0.
  const float v[9] = {m.at(0, 0), m.at(1, 0), m.at(2, 0), m.at(0, 1), m.at(1, 1),
                      m.at(2, 1), m.at(0, 2), m.at(1, 2), m.at(2, 2)};
  glUniformMatrix3fv(location, 1, GL_FALSE, v);
}

Vector3 Rgb(engine::Color c, float scale = 1.0f) { return {c.r * scale, c.g * scale, c.b * scale}; }

}  // namespace

// If the shader does not build, the meshes keep their zero handles and Draw stops after clearing.
SceneRenderer::SceneRenderer(engine::Engine& engine) : engine_(engine) {
  if (!shader_.Build("scene", kVertex, kFragment)) return;
  // The values fill Uniforms by position, so this order must match the order of its members.
  u_ = {shader_.Uniform("uModel"),        shader_.Uniform("uViewProjection"), shader_.Uniform("uNormalMatrix"),
        shader_.Uniform("uCameraPosition"), shader_.Uniform("uColor"),        shader_.Uniform("uLightDirection"),
        shader_.Uniform("uLightColor"),    shader_.Uniform("uAmbient"),        shader_.Uniform("uEmissive"),
        shader_.Uniform("uFogColor"),      shader_.Uniform("uFogRange")};

  for (std::size_t i = 0; i < meshes_.size(); ++i) {
    // The array index is the MeshShape value; Draw picks the mesh with the same cast, so a shape's
    // value must stay below the size of meshes_.
    const ShapeMesh shape = BuildShape(static_cast<engine::MeshShape>(i));
    GpuMesh& gpu = meshes_[i];
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(2, gpu.buffers);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.vertices.size() * sizeof(ShapeVertex)),
                 shape.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records the index buffer bound while it is current, which is why Draw binds
    // nothing but the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.indices.size() * sizeof(std::uint32_t)),
                 shape.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
    gpu.indexCount = static_cast<GLsizei>(shape.indices.size());
  }
  // Unbound so that a later index buffer binding elsewhere does not change the last shape.
  glBindVertexArray(0);

  // Renderers made before the window opened are drawn too.
  for (engine::GameObject* object : engine_.AllObjects()) {
    for (engine::MeshRenderer* r : object->GetComponents<engine::MeshRenderer>()) Track(*r);
  }
}

SceneRenderer::~SceneRenderer() {
  for (GpuMesh& gpu : meshes_) {
    // Handles are still 0 if the constructor returned early.
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.buffers[0]) glDeleteBuffers(2, gpu.buffers);
  }
}

// Keeps the id instead of a pointer, so a destroyed renderer shows up as a failed lookup in Draw.
// Duplicates are not filtered: a renderer tracked twice is drawn twice.
void SceneRenderer::Track(engine::MeshRenderer& renderer) { renderers_.push_back(renderer.id()); }

void SceneRenderer::Draw(int width, int height) {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Color background = camera ? camera->settings.backgroundColor : engine::Color::FromRgb(0x202428);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor box and the depth mask, so both are reset before it in case earlier
  // drawing left them set.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Leaving after the clear still gives a plain background. The size check also keeps the aspect
  // ratio below from dividing by zero.
  if (!camera || !ready() || width <= 0 || height <= 0) return;

  const engine::CameraDef& view = camera->settings;
  const Matrix4 viewProjection =
      camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * camera->ViewMatrix();
  const Vector3 eye = camera->transform().position();

  shader_.Use();
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  glUniform3f(u_.cameraPosition, eye.x, eye.y, eye.z);
  const engine::Light* light = engine::Light::main();
  // The direction is the way the light travels, which the shader negates; without a light it falls
  // steeply downwards.
  const Vector3 toward = light ? light->direction() : Vector3{0.3f, -1.0f, 0.4f}.normalized();
  const Vector3 sun = light ? Rgb(light->settings.color, light->settings.intensity) : Vector3{0.9f, 0.9f, 0.9f};
  const Vector3 ambient = light ? Rgb(light->settings.ambient) : Vector3{0.4f, 0.4f, 0.45f};
  glUniform3f(u_.lightDirection, toward.x, toward.y, toward.z);
  glUniform3f(u_.lightColor, sun.x, sun.y, sun.z);
  glUniform3f(u_.ambient, ambient.x, ambient.y, ambient.z);
  glUniform3f(u_.fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
  // Without fog the range is pushed past anything the camera can see.
  glUniform2f(u_.fogRange, view.fog ? view.fogStart : 1e9f, view.fog ? view.fogEnd : 2e9f);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides of a triangle are drawn, so the winding, which a mirroring scale flips, does not
  // decide what shows.
  glDisable(GL_CULL_FACE);

  // Opaque parts first, then see-through ones over them without writing depth.
  std::vector<const engine::MeshRenderer*> clear;
  // Must run before the loop below, which uses the result of FindComponent without a null check.
  std::erase_if(renderers_, [&](engine::ComponentId id) { return engine_.FindComponent(id) == nullptr; });
  const engine::Frustum frustum(viewProjection);
  auto drawOne = [&](const engine::MeshRenderer& r) {
    const engine::Transform& t = r.transform();
    const engine::MeshDef& mesh = r.mesh;
    const Vector3 scale = t.lossyScale();
    // Read from right to left: the mesh's own offset, rotation and size apply first, then the
    // object's transform.
    const Matrix4 model = Matrix4::TRS(t.position(), t.rotation(), scale) *
                          Matrix4::TRS(mesh.offset, mesh.rotation, mesh.size);
    // Every shape lies inside the unit box about its origin, so a sphere of half the box's
    // diagonal, stretched by the largest scale, holds it.
    const float stretch = MaxAbs(scale) * MaxAbs(mesh.size);
    // With an object scale of (1, -3, 2) and a mesh size of (2, 1, 1) the stretch is 3 * 2 = 6 and
    // the radius about 5.2. That may be larger than the shape, which costs a needless draw but
    // does not cut off a visible one.
    if (!frustum.MayShow(model.TransformPoint(Vector3::zero()), kUnitBoxRadius * stretch)) return;
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m.data());
    SetMatrix3(u_.normalMatrix, model.NormalMatrix());
    glUniform4f(u_.color, mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
    glUniform1f(u_.emissive, mesh.emissive ? 1.0f : 0.0f);
    const GpuMesh& gpu = meshes_[static_cast<std::size_t>(mesh.shape)];
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  };
  glDisable(GL_BLEND);
  for (engine::ComponentId id : renderers_) {
    // The cast relies on Track accepting nothing but MeshRenderers.
    auto* r = static_cast<engine::MeshRenderer*>(engine_.FindComponent(id));
    // Inactive renderers stay in the list, so they show again once enabled.
    if (!r->isActiveAndEnabled()) continue;
    if (r->mesh.color.a < 1.0f) {
      clear.push_back(r);
    } else {
      drawOne(*r);
    }
  }
  if (!clear.empty()) {
    // Blending mixes with what is already in the window, so the farthest must be drawn first.
    // Distance is taken to the object's position.
    std::sort(clear.begin(), clear.end(), [&](const auto* a, const auto* b) {
      return Vector3::Distance(a->transform().position(), eye) > Vector3::Distance(b->transform().position(), eye);
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so opaque parts still hide these, but they do not hide one another.
    glDepthMask(GL_FALSE);
    for (const auto* r : clear) drawOne(*r);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  // Depth testing is left off for the user interface, which RenderSystem draws next.
  glDisable(GL_DEPTH_TEST);
}

}  // namespace desktop
