#pragma once

#include <array>

#include "platform/graphics/Matrix4.h"
#include "platform/math/Vector3.h"

namespace engine {

/// The six planes of what a camera sees, taken from its view-projection matrix, so that the
/// renderer can skip shapes that lie wholly outside the picture.
class Frustum {
 public:
  explicit Frustum(const Matrix4& viewProjection);

  /// False only when the sphere lies wholly outside: a sphere that touches the view, or
  /// straddles one of its edges, may show.
  bool MayShow(Vector3 centre, float radius) const;

 private:
  struct Plane {
    Vector3 normal;  // pointing into the view, unit length
    float offset;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace engine
