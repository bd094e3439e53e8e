#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

struct ColliderShape;

/// A collider's volume placed in the world: a turned box or a ball. Both are closed, so volumes
/// that only touch overlap.
struct Volume {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  Vector3 center;
  /// Box: its unit axes in the world and its half extents along them.
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 half;
  /// Sphere.
  float radius = 0.0f;

  static Volume Box(Vector3 center, Quaternion rotation, Vector3 half);
  static Volume Sphere(Vector3 center, float radius);
  /// The volume of a collider shape on an object with this world placement and scale, sized as
  /// the physics world sizes it (a ball by its largest scale, nothing thinner than a hair).
  static Volume Of(const ColliderShape& shape, Vector3 center, Quaternion rotation, Vector3 scale);

  /// The smallest world-aligned box around the volume.
  void Bounds(Vector3& min, Vector3& max) const;
};

/// Whether two volumes share a point (the separating axis test for two boxes).
bool Overlaps(const Volume& a, const Volume& b);

}  // namespace engine
