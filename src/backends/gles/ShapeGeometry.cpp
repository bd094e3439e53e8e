#include "backends/gles/ShapeGeometry.h"

#include <cmath>
#include <numbers>

namespace gles {
namespace {

using engine::MeshShape;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;
// Steps around the axis and rings from pole to pole (or around a ring's tube).
struct Tessellation {
  int segments;
  int rings;
};
constexpr Tessellation kFull{28, 16};
// A part this coarse is drawn no more than about 28 pixels across, where its outline lies within
// a third of a pixel of the full one's.
constexpr Tessellation kCoarse{16, 8};

std::uint32_t Add(ShapeMesh& mesh, Vector3 p, Vector3 n) {
  mesh.vertices.push_back({p, n.normalized()});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

void Quad(ShapeMesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  const std::uint32_t i0 = Add(mesh, a, n), i1 = Add(mesh, b, n), i2 = Add(mesh, c, n), i3 = Add(mesh, d, n);
  mesh.indices.insert(mesh.indices.end(), {i0, i1, i2, i0, i2, i3});
}

void Triangle(ShapeMesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
  const std::uint32_t i0 = Add(mesh, a, n), i1 = Add(mesh, b, n), i2 = Add(mesh, c, n);
  mesh.indices.insert(mesh.indices.end(), {i0, i1, i2});
}

void Box(ShapeMesh& mesh) {
  const float h = 0.5f;
  Quad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  Quad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  Quad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  Quad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  Quad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  Quad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
}

// A flat disc of radius 0.5 at height y facing up (+1) or down (-1).
void Disc(ShapeMesh& mesh, float y, float facing, Tessellation t) {
  const Vector3 n{0, facing, 0};
  const std::uint32_t centre = Add(mesh, {0, y, 0}, n);
  for (int s = 0; s <= t.segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / t.segments;
    Add(mesh, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n);
  }
  for (int s = 0; s < t.segments; ++s) {
    // Rim points follow the angle from +x towards +z; facing up takes them backwards.
    const std::uint32_t here = centre + 1 + static_cast<std::uint32_t>(s), next = here + 1;
    if (facing > 0) {
      mesh.indices.insert(mesh.indices.end(), {centre, next, here});
    } else {
      mesh.indices.insert(mesh.indices.end(), {centre, here, next});
    }
  }
}

// A surface of revolution about y through the given (radius, height) profile, with normals from
// the matching (radial, vertical) profile normals.
void Revolve(ShapeMesh& mesh, const std::vector<std::pair<float, float>>& profile,
             const std::vector<std::pair<float, float>>& normals, Tessellation t) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  const auto rows = static_cast<std::uint32_t>(profile.size());
  for (std::uint32_t r = 0; r < rows; ++r) {
    for (int s = 0; s <= t.segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / t.segments;
      const float c = std::cos(a), sn = std::sin(a);
      const auto [radius, y] = profile[r];
      const auto [nr, ny] = normals[r];
      Add(mesh, {radius * c, y, radius * sn}, {nr * c, ny, nr * sn});
    }
  }
  const std::uint32_t stride = t.segments + 1;
  for (std::uint32_t r = 0; r + 1 < rows; ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(t.segments); ++s) {
      const std::uint32_t a = base + r * stride + s, b = a + stride;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
}

void Cylinder(ShapeMesh& mesh, Tessellation t) {
  Revolve(mesh, {{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0}, {1, 0}}, t);
  Disc(mesh, 0.5f, 1, t);
  Disc(mesh, -0.5f, -1, t);
}

void Cone(ShapeMesh& mesh, Tessellation t) {
  // Slant normal of a cone with base radius 0.5 and height 1: (1, 0.5) normalised.
  const float len = std::sqrt(1.25f);
  Revolve(mesh, {{0.5f, -0.5f}, {0.0f, 0.5f}}, {{1 / len, 0.5f / len}, {1 / len, 0.5f / len}}, t);
  Disc(mesh, -0.5f, -1, t);
}

// Half an ellipsoid cap of radius 0.5 across and `height` tall, resting on the plane at y = base.
void CapRows(std::vector<std::pair<float, float>>& profile, std::vector<std::pair<float, float>>& normals,
             float base, float height, bool top, Tessellation t) {
  for (int i = 0; i <= t.rings / 2; ++i) {
    const float along = static_cast<float>(i) / static_cast<float>(t.rings / 2);
    // Walk from the pole of the bottom cap up to its rim, or from the top cap's rim to its pole.
    const float phi = top ? along * kPi / 2 : (1.0f - along) * kPi / 2;
    const float r = 0.5f * std::cos(phi), dy = height * std::sin(phi);
    profile.push_back({r, top ? base + dy : base - dy});
    // Normal of the ellipse x = 0.5 cos, y = height sin: (cos / 0.5, sin / height).
    const float nx = std::cos(phi) / 0.5f, ny = std::sin(phi) / height * (top ? 1.0f : -1.0f);
    const float n = std::sqrt(nx * nx + ny * ny);
    normals.push_back({nx / n, ny / n});
  }
}

void Sphere(ShapeMesh& mesh, Tessellation t) {
  std::vector<std::pair<float, float>> profile, normals;
  CapRows(profile, normals, 0.0f, 0.5f, false, t);
  CapRows(profile, normals, 0.0f, 0.5f, true, t);
  Revolve(mesh, profile, normals, t);
}

void Capsule(ShapeMesh& mesh, Tessellation t) {
  // Caps take a quarter of the height each, so a tall thin size reads as a pill.
  std::vector<std::pair<float, float>> profile, normals;
  CapRows(profile, normals, -0.25f, 0.25f, false, t);
  CapRows(profile, normals, 0.25f, 0.25f, true, t);
  Revolve(mesh, profile, normals, t);
}

void Wedge(ShapeMesh& mesh) {
  const float h = 0.5f;
  Quad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  Quad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  Quad(mesh, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, -h}, {0, 1, 1});
  Triangle(mesh, {h, -h, -h}, {h, h, -h}, {h, -h, h}, {1, 0, 0});
  Triangle(mesh, {-h, -h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
}

void Plane(ShapeMesh& mesh) {
  const float h = 0.5f;
  Quad(mesh, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
}

void Torus(ShapeMesh& mesh, Tessellation t) {
  const float major = 0.375f, minor = 0.125f;
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int s = 0; s <= t.segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / t.segments;
    for (int r = 0; r <= t.rings; ++r) {
      const float b = 2.0f * kPi * static_cast<float>(r) / t.rings;
      const Vector3 n{std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
      const Vector3 centre{major * std::cos(a), 0, major * std::sin(a)};
      Add(mesh, centre + n * minor, n);
    }
  }
  const std::uint32_t stride = t.rings + 1;
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(t.segments); ++s) {
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(t.rings); ++r) {
      const std::uint32_t a = base + s * stride + r, b = a + stride;
      mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
}

}  // namespace

ShapeMesh BuildShape(MeshShape shape, ShapeDetail detail) {
  const Tessellation t = detail == ShapeDetail::Coarse ? kCoarse : kFull;
  ShapeMesh mesh;
  switch (shape) {
    case MeshShape::Box: Box(mesh); break;
    case MeshShape::Cylinder: Cylinder(mesh, t); break;
    case MeshShape::Sphere: Sphere(mesh, t); break;
    case MeshShape::Capsule: Capsule(mesh, t); break;
    case MeshShape::Wedge: Wedge(mesh); break;
    case MeshShape::Plane: Plane(mesh); break;
    case MeshShape::Cone: Cone(mesh, t); break;
    case MeshShape::Torus: Torus(mesh, t); break;
  }
  return mesh;
}

}  // namespace gles
