#include "backends/gles/SceneDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/graphics/Frustum.h"

namespace gles {
namespace {

using engine::Matrix4;
using engine::Vector3;

// Half the diagonal of the unit box that every generated shape fits in.
constexpr float kUnitBoxRadius = 0.8660254f;
// Below this many pixels of bounding radius a rounded part takes its coarse form. The part
// itself is smaller than its bounding sphere (a ball of radius 24 holds a sphere of 14).
constexpr float kCoarseBelowPixels = 24.0f;
constexpr std::size_t kShapes = static_cast<std::size_t>(engine::MeshShape::Torus) + 1;

float Determinant3(const Matrix4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Opaque parts are batched by shape, detail and facing.
constexpr std::size_t kGroups = kShapes * 4;
std::size_t Group(engine::MeshShape shape, ShapeDetail detail, bool mirrored) {
  return static_cast<std::size_t>(shape) * 4 + (detail == ShapeDetail::Coarse ? 2 : 0) + (mirrored ? 1 : 0);
}

ShapeDetail DetailFor(engine::MeshShape shape, float radius, float distance, const SceneView& view) {
  if (!IsRounded(shape) || distance <= radius) return ShapeDetail::Full;
  return radius * view.pixelsPerUnit / distance < kCoarseBelowPixels ? ShapeDetail::Coarse : ShapeDetail::Full;
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

MeshInstance ToInstance(const Matrix4& model, const engine::MeshDef& mesh, const engine::Color* outline) {
  MeshInstance out{};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) out.model[row * 4 + column] = model.at(row, column);
  }
  const Matrix4 normal = model.NormalMatrix();
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) out.normal[column * 3 + row] = normal.at(row, column);
  }
  const engine::Color colour = outline ? *outline : mesh.color;
  out.color[0] = colour.r;
  out.color[1] = colour.g;
  out.color[2] = colour.b;
  out.color[3] = outline ? 1.0f : colour.a;
  out.emissive = outline || mesh.emissive ? 1.0f : 0.0f;
  return out;
}

}  // namespace

void SceneDrawList::Build(std::span<engine::MeshRenderer* const> renderers, const SceneView& view) {
  instances_.clear();
  batches_.clear();
  Gather(renderers, view);
  EmitOpaque();
  EmitBlended();
}

void SceneDrawList::Gather(std::span<engine::MeshRenderer* const> renderers, const SceneView& view) {
  opaque_.clear();
  blended_.clear();
  const engine::Frustum frustum(view.viewProjection);
  for (const engine::MeshRenderer* r : renderers) {
    const engine::MeshDef& mesh = r->mesh;
    if (mesh.color.a <= 0.0f) continue;  // blending nothing over the picture leaves it as it is
    const engine::Transform& t = r->transform();
    const Vector3 scale = t.lossyScale();
    const Matrix4 model =
        Matrix4::TRS(t.position(), t.rotation(), scale) * Matrix4::TRS(mesh.offset, mesh.rotation, mesh.size);
    // Every shape lies inside the unit box about its origin, so a sphere of half the box's
    // diagonal, stretched by the largest scale, holds it.
    const Vector3 centre = model.TransformPoint(Vector3::zero());
    const float radius = kUnitBoxRadius * MaxAbs(scale) * MaxAbs(mesh.size);
    const float centreDistance = Vector3::Distance(centre, view.eye);
    if (centreDistance - radius > view.fogEnd) continue;
    if (!frustum.MayShow(centre, radius)) continue;
    const bool mirrored = Determinant3(model) < 0.0f;
    const ShapeDetail detail = DetailFor(mesh.shape, radius, centreDistance, view);
    if (mesh.color.a < 1.0f) {
      blended_.push_back({r, model, Vector3::Distance(t.position(), view.eye), detail, mirrored});
    } else {
      opaque_.push_back({r, model, centreDistance, detail, mirrored});
      if (r->outline) opaque_.push_back(OutlineOf(*r, view, detail));
    }
  }
}

SceneDrawList::Entry SceneDrawList::OutlineOf(const engine::MeshRenderer& r, const SceneView& view, ShapeDetail detail) {
  // The band's width and how far it stands behind its part, in world units: wide enough to
  // read at the run's distances, far enough back to stay behind the part's own faces.
  constexpr float kBand = 0.07f, kPushBack = 0.35f;
  const engine::MeshDef& mesh = r.mesh;
  const engine::Transform& t = r.transform();
  const Vector3 scale = t.lossyScale();
  const auto grown = [&](float size, float s) { return size + 2.0f * kBand / std::max(std::fabs(s), 1e-3f); };
  const Matrix4 shape = Matrix4::TRS(t.position(), t.rotation(), scale) *
                        Matrix4::TRS(mesh.offset, mesh.rotation,
                                     {grown(mesh.size.x, scale.x), grown(mesh.size.y, scale.y), grown(mesh.size.z, scale.z)});
  const Vector3 centre = shape.TransformPoint(Vector3::zero());
  const Vector3 away = (centre - view.eye).normalized() * kPushBack;
  const Matrix4 model = Matrix4::TRS(away, engine::Quaternion(), Vector3::one()) * shape;
  return {&r, model, Vector3::Distance(centre + away, view.eye), detail, Determinant3(model) < 0.0f, &*r.outline};
}

void SceneDrawList::EmitOpaque() {
  std::array<float, kGroups> nearest;
  nearest.fill(std::numeric_limits<float>::infinity());
  for (const Entry& e : opaque_) {
    float& n = nearest[Group(e.renderer->mesh.shape, e.detail, e.mirrored)];
    n = std::min(n, e.distance);
  }
  std::sort(opaque_.begin(), opaque_.end(), [&](const Entry& a, const Entry& b) {
    const std::size_t ga = Group(a.renderer->mesh.shape, a.detail, a.mirrored);
    const std::size_t gb = Group(b.renderer->mesh.shape, b.detail, b.mirrored);
    if (ga != gb) return nearest[ga] != nearest[gb] ? nearest[ga] < nearest[gb] : ga < gb;
    // Ties keep one order from frame to frame, so that parts lying in one plane do not flicker.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.renderer->id() < b.renderer->id();
  });
  for (const Entry& e : opaque_) Emit(e, false);
}

void SceneDrawList::EmitBlended() {
  std::sort(blended_.begin(), blended_.end(), [](const Entry& a, const Entry& b) {
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.renderer->id() < b.renderer->id();
  });
  for (const Entry& e : blended_) Emit(e, true);
}

void SceneDrawList::Emit(const Entry& entry, bool blended) {
  const engine::MeshShape shape = entry.renderer->mesh.shape;
  const MeshBatch* last = batches_.empty() ? nullptr : &batches_.back();
  if (!last || last->shape != shape || last->detail != entry.detail || last->blended != blended ||
      last->mirrored != entry.mirrored) {
    const auto first = static_cast<std::uint32_t>(instances_.size());
    batches_.push_back({shape, entry.detail, blended, entry.mirrored, first, 0});
  }
  instances_.push_back(ToInstance(entry.model, entry.renderer->mesh, entry.outline));
  ++batches_.back().count;
}

}  // namespace gles
