/*
 * Builds and applies the matrices that place objects and project them. Each builder starts from
 * the identity that a new Matrix4 holds and overwrites the elements it needs. Products apply the
 * right-hand matrix to a point first, and TransformPoint does the perspective divide.
 */
#include "platform/graphics/Matrix4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4 Matrix4::Translate(Vector3 t) {
  Matrix4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::Rotate(const Quaternion& q) {
  // Columns are the images of the unit axes, which keeps this in step with Quaternion * Vector3.
  const Vector3 x = q * Vector3::right();
  const Vector3 y = q * Vector3::up();
  const Vector3 z = q * Vector3::forward();
  Matrix4 r;
  r.at(0, 0) = x.x; r.at(1, 0) = x.y; r.at(2, 0) = x.z;
  r.at(0, 1) = y.x; r.at(1, 1) = y.y; r.at(2, 1) = y.z;
  r.at(0, 2) = z.x; r.at(1, 2) = z.y; r.at(2, 2) = z.z;
  return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
  Matrix4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

Matrix4 Matrix4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
  Matrix4 r = Rotate(q);
  // Scaling the rotation's columns gives R * S without a full product, so the scale acts along the
  // object's own axes.
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) *= s.x;
    r.at(row, 1) *= s.y;
    r.at(row, 2) *= s.z;
  }
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
  // Dividing by 360 converts to radians and halves the angle: 90 degrees gives tan 45 = 1, so f is
  // 1.
  const float f = 1.0f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
  Matrix4 r;
  // Clears the identity's diagonal too; a 1 left at (3, 3) would be added to w.
  r.m.fill(0.0f);
  // The camera looks down +z and keeps +x to the right on screen, so view space is left-handed;
  // clip z grows with distance.
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // With near 1 and far 3 these two terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3
  // / 3 = 1.
  r.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  r.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
  // Copies view-space z into w, so that the later divide shrinks distant things.
  r.at(3, 2) = 1.0f;
  return r;
}

Matrix4 Matrix4::View(Vector3 position, const Quaternion& rotation) {
  // Undoes the camera's placement in reverse: the move first, then the turn.
  return Rotate(rotation.Inverse()) * Translate(-position);
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
      r.at(row, col) = sum;
    }
  }
  return r;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
  const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A point in the camera's own plane projects to w = 0; it is left undivided instead of becoming
  // infinite.
  const float inv = std::fabs(w) > 1e-12f ? 1.0f / w : 1.0f;
  return {x * inv, y * inv, z * inv};
}

Vector3 Matrix4::TransformDirection(Vector3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
          at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Matrix4 Matrix4::NormalMatrix() const {
  const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Matrix4 r;
  // A shape flattened on one axis has no inverse and gets the identity. The test is absolute, so a
  // uniform scale below about 0.0001 gets it as well.
  if (std::fabs(det) < 1e-12f) return r;
  const float s = 1.0f / det;
  // Transposed inverse: element (row, col) of the result is the cofactor (row, col) / det.
  r.at(0, 0) = (e * i - f * h) * s;
  r.at(0, 1) = -(d * i - f * g) * s;
  r.at(0, 2) = (d * h - e * g) * s;
  r.at(1, 0) = -(b * i - c * h) * s;
  r.at(1, 1) = (a * i - c * g) * s;
  r.at(1, 2) = -(a * h - b * g) * s;
  r.at(2, 0) = (b * f - c * e) * s;
  r.at(2, 1) = -(a * f - c * d) * s;
  r.at(2, 2) = (a * e - b * d) * s;
  return r;
}

}  // namespace engine
