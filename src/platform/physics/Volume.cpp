#include "platform/physics/Volume.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"

namespace engine {
namespace {

// Volumes thinner than this are kept at this size, so that a flat box still has an inside.
constexpr float kMinExtent = 1e-4f;
// Added to the box axes' overlaps in the edge tests, so that nearly parallel edges, whose cross
// product is all rounding, cannot hide an overlap.
constexpr float kParallel = 1e-6f;
// Volumes laid side by side touch even when rounding leaves a hair between them.
constexpr float kTouch = 1e-5f;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Coord(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool SpheresOverlap(const Volume& a, const Volume& b) {
  const Vector3 d = b.center - a.center;
  const float reach = a.radius + b.radius + kTouch;
  return Dot(d, d) <= reach * reach;
}

bool SphereBoxOverlap(const Volume& sphere, const Volume& box) {
  const Vector3 d = sphere.center - box.center;
  float outside = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float beyond = std::fabs(Dot(d, box.axis[i])) - Coord(box.half, i);
    if (beyond > 0.0f) outside += beyond * beyond;
  }
  const float reach = sphere.radius + kTouch;
  return outside <= reach * reach;
}

bool BoxSphereOverlap(const Volume& box, const Volume& sphere) { return SphereBoxOverlap(sphere, box); }

// The separating axis test of two turned boxes: they are apart exactly when one of the fifteen
// axes (three faces of each, nine edge pairs) separates their shadows.
bool BoxesOverlap(const Volume& a, const Volume& b) {
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]) + kParallel;
    }
  }
  const Vector3 d = b.center - a.center;
  const float t[3] = {Dot(d, a.axis[0]), Dot(d, a.axis[1]), Dot(d, a.axis[2])};
  const float ea[3] = {a.half.x, a.half.y, a.half.z};
  const float eb[3] = {b.half.x, b.half.y, b.half.z};

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb + kTouch) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j] + kTouch) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The axis a.axis[i] x b.axis[j].
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb + kTouch) return false;
    }
  }
  return true;
}

using OverlapTest = bool (*)(const Volume&, const Volume&);

// By the kinds of the two volumes, in the order of Volume::Kind.
constexpr OverlapTest kTests[2][2] = {
    {BoxesOverlap, BoxSphereOverlap},
    {SphereBoxOverlap, SpheresOverlap},
};

}  // namespace

Volume Volume::Box(Vector3 center, Quaternion rotation, Vector3 half) {
  Volume v;
  v.kind = Kind::Box;
  v.center = center;
  v.axis[0] = rotation * Vector3{1, 0, 0};
  v.axis[1] = rotation * Vector3{0, 1, 0};
  v.axis[2] = rotation * Vector3{0, 0, 1};
  v.half = half;
  return v;
}

Volume Volume::Sphere(Vector3 center, float radius) {
  Volume v;
  v.kind = Kind::Sphere;
  v.center = center;
  v.radius = radius;
  return v;
}

Volume Volume::Of(const ColliderShape& shape, Vector3 center, Quaternion rotation, Vector3 scale) {
  const Vector3 s = Abs(scale);
  if (shape.kind == ColliderShape::Kind::Sphere) {
    return Sphere(center, std::max(std::fabs(shape.radius) * std::max({s.x, s.y, s.z}), kMinExtent));
  }
  const Vector3 half = Vector3::Scale(Abs(shape.size), s) * 0.5f;
  return Box(center, rotation,
             {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)});
}

void Volume::Bounds(Vector3& min, Vector3& max) const {
  Vector3 reach{radius, radius, radius};
  if (kind == Kind::Box) reach = Abs(axis[0]) * half.x + Abs(axis[1]) * half.y + Abs(axis[2]) * half.z;
  min = center - reach;
  max = center + reach;
}

bool Overlaps(const Volume& a, const Volume& b) {
  return kTests[static_cast<int>(a.kind)][static_cast<int>(b.kind)](a, b);
}

}  // namespace engine
