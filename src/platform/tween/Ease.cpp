#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far the back curves pull past their ends; 1.70158 overshoots by 10 %.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The elastic curves ring with a period of 0.3 (0.45 for in-out) of the whole tween, starting
// a quarter period early so that they pass through their ends exactly.
float InElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float p = 0.3f;
  constexpr float s = p / 4.0f;
  t -= 1.0f;
  return -std::exp2(10.0f * t) * std::sin((t - s) * 2.0f * kPi / p);
}

float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float p = 0.3f;
  constexpr float s = p / 4.0f;
  return std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
}

float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float p = 0.45f;
  constexpr float s = p / 4.0f;
  t = t * 2.0f - 1.0f;
  if (t < 0.0f) return -0.5f * std::exp2(10.0f * t) * std::sin((t - s) * 2.0f * kPi / p);
  return 0.5f * std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
}

// Spring: the straight line plus a sine whose frequency rises with t and whose size dies away
// as (1 - t)^2.2, all stretched by 1 + 1.2 (1 - t); it overshoots the end (to about 1.05 at
// t = 0.5) and settles on it.
float Spring(float t) {
  const float wave = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
  return (wave + t) * (1.0f + 1.2f * (1.0f - t));
}

// Punch: a sine with a period of 0.3 of the tween whose size halves every tenth of it
// (2^(-10 t) sin(2 pi t / 0.3)); it starts at 0, is forced to 0 at the end where the dying
// sine has not quite reached it, and swings both ways in between.
float Punch(float t) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  constexpr float p = 0.3f;
  return std::exp2(-10.0f * t) * std::sin(t * 2.0f * kPi / p);
}

// Each curve runs from 0 at t = 0 to 1 at t = 1.
float Curve(EaseType ease, float t) {
  switch (ease) {
    case EaseType::easeInQuad: return t * t;
    case EaseType::easeOutQuad: return -t * (t - 2.0f);
    case EaseType::easeInOutQuad:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case EaseType::easeInCubic: return t * t * t;
    case EaseType::easeOutCubic:
      t -= 1.0f;
      return t * t * t + 1.0f;
    case EaseType::easeInOutCubic:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case EaseType::easeInQuart: return t * t * t * t;
    case EaseType::easeOutQuart:
      t -= 1.0f;
      return -(t * t * t * t - 1.0f);
    case EaseType::easeInOutQuart:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case EaseType::easeInQuint: return t * t * t * t * t;
    case EaseType::easeOutQuint:
      t -= 1.0f;
      return t * t * t * t * t + 1.0f;
    case EaseType::easeInOutQuint:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    case EaseType::easeInSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2.0f);
    case EaseType::easeInOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case EaseType::easeInExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case EaseType::easeOutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case EaseType::easeInOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * std::exp2(10.0f * (t - 1.0f));
      t -= 1.0f;
      return 0.5f * (2.0f - std::exp2(-10.0f * t));
    case EaseType::easeInCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::easeOutCirc:
      t -= 1.0f;
      return std::sqrt(1.0f - t * t);
    case EaseType::easeInOutCirc:
      t *= 2.0f;
      if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case EaseType::linear: return t;
    case EaseType::spring: return Spring(t);
    case EaseType::easeInBounce: return 1.0f - OutBounce(1.0f - t);
    case EaseType::easeOutBounce: return OutBounce(t);
    case EaseType::easeInOutBounce:
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
      return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case EaseType::easeInBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case EaseType::easeOutBack:
      t -= 1.0f;
      return t * t * ((kBack + 1.0f) * t + kBack) + 1.0f;
    case EaseType::easeInOutBack:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * (t * t * ((kBackInOut + 1.0f) * t - kBackInOut));
      t -= 2.0f;
      return 0.5f * (t * t * ((kBackInOut + 1.0f) * t + kBackInOut) + 2.0f);
    case EaseType::easeInElastic: return InElastic(t);
    case EaseType::easeOutElastic: return OutElastic(t);
    case EaseType::easeInOutElastic: return InOutElastic(t);
    case EaseType::punch: return Punch(t);
  }
  return t;
}

}  // namespace

float Ease(EaseType ease, float start, float end, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return start + (end - start) * Curve(ease, t);
}

}  // namespace engine
