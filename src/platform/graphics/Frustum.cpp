#include "platform/graphics/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4& viewProjection) {
  // A point p is in view when -w <= x, y, z <= w in clip space, so each plane is the last row
  // of the matrix plus or minus one of the first three.
  auto row = [&](int r) {
    return std::array<float, 4>{viewProjection.at(r, 0), viewProjection.at(r, 1), viewProjection.at(r, 2),
                                viewProjection.at(r, 3)};
  };
  const auto w = row(3);
  int i = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto a = row(axis);
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
      const float length = n.magnitude();
      const float d = w[3] + sign * a[3];
      planes_[static_cast<std::size_t>(i++)] = length > 0.0f ? Plane{n / length, d / length} : Plane{{}, 1.0f};
    }
  }
}

bool Frustum::MayShow(Vector3 centre, float radius) const {
  for (const Plane& plane : planes_) {
    if (Vector3::Dot(plane.normal, centre) + plane.offset < -radius) return false;
  }
  return true;
}

}  // namespace engine
