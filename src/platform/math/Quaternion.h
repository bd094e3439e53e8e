#pragma once

#include "platform/math/Vector3.h"

namespace engine {

/// Rotation as a unit quaternion. Euler angles are in degrees and follow the engine convention of
/// the game: a turn about z, then about x, then about y (so y is the heading, applied last).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  /// The quaternion with these raw components, normalised (a zero quaternion gives identity).
  static Quaternion Normalized(float x, float y, float z, float w);

  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  bool operator==(const Quaternion&) const = default;

  static float Angle(const Quaternion& a, const Quaternion& b);
};

}  // namespace engine
