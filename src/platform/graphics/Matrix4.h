#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

/// A 4 x 4 matrix stored column by column (m[column * 4 + row]), as drawing interfaces expect.
/// Points are columns: a transformed point is M * p.
struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 Identity() { return {}; }
  static Matrix4 Translate(Vector3 t);
  static Matrix4 Rotate(const Quaternion& q);
  static Matrix4 Scale(Vector3 s);
  /// Translation, then rotation, then scale applied to a point first (T * R * S).
  static Matrix4 TRS(Vector3 t, const Quaternion& q, Vector3 s);
  /// Right-handed-to-clip projection for a camera looking down its local +z; fovY in degrees.
  /// Depth maps near to -1 and far to +1.
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
  /// The view matrix of a camera placed at position with rotation (looking down its +z, y up).
  static Matrix4 View(Vector3 position, const Quaternion& rotation);

  float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

  Matrix4 operator*(const Matrix4& o) const;
  /// The point p with w = 1 transformed, divided by the resulting w.
  Vector3 TransformPoint(Vector3 p) const;
  /// The direction d with w = 0 transformed.
  Vector3 TransformDirection(Vector3 d) const;
  /// Transposed inverse of the upper 3 x 3, for normals; the rest is identity.
  Matrix4 NormalMatrix() const;
};

}  // namespace engine
