#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The app's one random source. Seeded once per app run; tests and the headless driver seed it.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// A float in [0, 1].
  static float value();

 private:
  static std::mt19937_64& Generator();
};

}  // namespace engine
