/*
 * Converts between axis-angle, Euler angles and quaternions, and combines and applies turns. The
 * formulas for rotating and inverting assume unit length, which AngleAxis gives for a non-zero
 * axis and Normalized restores for raw components.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
  // fmod keeps the sign of its input: -90 stays -90 here and becomes 270 below.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0.0f;  // keep 360 - epsilon from showing as 360 after rounding
  return r;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  const Vector3 n = axis.normalized();
  // A quaternion stores half the turn: 90 degrees about y gives y and w of about 0.707.
  const float half = deg * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
         AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::Normalized(float qx, float qy, float qz, float qw) {
  const float m = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (m < 1e-9f) return identity();
  return {qx / m, qy / m, qz / m, qw / m};
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler() for the z-x-y order.
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex, ey, ez;
  // With x at 90 or -90 degrees, y and z turn about the same line, so the whole turn is given to
  // y: Euler(90, 50, 20) reads back as about (90, 30, 0).
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

// The right-hand turn is applied first: (a * b) * v equals a * (b * v).
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  // Two cross products replace the full q * v * inverse(q) product.
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // atan2 of the relative turn stays exact near zero, where acos of a dot product does not.
  const Quaternion d = a.Inverse() * b;
  const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // q and -q are the same turn, so the sign of w is dropped and the result stays within 0 to 180.
  return 2.0f * std::atan2(v, std::fabs(d.w)) * kRadToDeg;
}

}  // namespace engine
