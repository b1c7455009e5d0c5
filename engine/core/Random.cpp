/*
 * Draws integers and floats from one shared 64-bit state that each draw advances, so results
 * depend on the seed and the order of calls.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// splitmix64: small, fast and the same on every platform.
uint64_t g_state = 0x853c49e6748fea9bULL;

uint64_t Next() {
  uint64_t z = (g_state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) { g_state = seed; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the span can exceed int: INT_MIN to INT_MAX gives 4294967295.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

// 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, below 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24); }

float Random::Range(float minInclusive, float maxInclusive) {
  float t = static_cast<float>(Next() >> 40) / static_cast<float>((1ULL << 24) - 1);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
