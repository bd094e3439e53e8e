#pragma once

namespace engine {

/// The ease curves of the tweening facility. The numbers are stored with page settings, so
/// they never change.
enum class EaseType : int {
  easeInQuad = 0,
  easeOutQuad = 1,
  easeInOutQuad = 2,
  easeInCubic = 3,
  easeOutCubic = 4,
  easeInOutCubic = 5,
  easeInQuart = 6,
  easeOutQuart = 7,
  easeInOutQuart = 8,
  easeInQuint = 9,
  easeOutQuint = 10,
  easeInOutQuint = 11,
  easeInSine = 12,
  easeOutSine = 13,
  easeInOutSine = 14,
  easeInExpo = 15,
  easeOutExpo = 16,
  easeInOutExpo = 17,
  easeInCirc = 18,
  easeOutCirc = 19,
  easeInOutCirc = 20,
  linear = 21,
  spring = 22,
  easeInBounce = 23,
  easeOutBounce = 24,
  easeInOutBounce = 25,
  easeInBack = 26,
  easeOutBack = 27,
  easeInOutBack = 28,
  easeInElastic = 29,
  easeOutElastic = 30,
  easeInOutElastic = 31,
  punch = 32,
};

/// The value between start and end at progress t (clamped to [0, 1]) along the curve. Every
/// curve gives start at t = 0 and end at t = 1, except punch, which gives start at both ends
/// and swings by up to about 0.7 × (end - start) on the way.
float Ease(EaseType ease, float start, float end, float t);

}  // namespace engine
