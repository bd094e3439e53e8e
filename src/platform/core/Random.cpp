/*
 * Draws whole and fractional random numbers from one shared generator, so a fixed seed replays the
 * same results as long as the same calls come in the same order.
 */
#include "platform/core/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{0x7a3b5e11u};
  return generator;
}

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without using up a draw, so the sequence does not move on.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Draw on a fine integer grid so that both ends can come up.
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
  const float t = static_cast<float>(d(Generator())) / static_cast<float>(kSteps);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
