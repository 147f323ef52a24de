#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(Random::kDefaultSeed);
  return generator;
}

// Unbiased draw in [0, span) for 0 < span <= 2^32: draws past the last whole multiple of span are
// rejected, so every residue is equally likely.
std::uint32_t DrawBelow(std::uint64_t span) {
  constexpr std::uint64_t kOutcomes = std::uint64_t{1} << 32;
  const std::uint64_t limit = kOutcomes - kOutcomes % span;
  std::uint64_t draw = Generator()();
  while (draw >= limit) draw = Generator()();
  return static_cast<std::uint32_t>(draw % span);
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

void Random::Reset() { InitState(kDefaultSeed); }

float Random::value() {
  constexpr double kScale = 1.0 / 4294967295.0;  // maps 0..2^32-1 onto [0, 1]
  return static_cast<float>(static_cast<double>(Generator()()) * kScale);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::int64_t span = std::int64_t{maxExclusive} - minInclusive;
  return static_cast<int>(minInclusive + std::int64_t{DrawBelow(static_cast<std::uint64_t>(span))});
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  const float result = minInclusive + (maxInclusive - minInclusive) * t;
  // Rounding can step one ulp past a bound; keep the promise of an inclusive range.
  return std::clamp(result, std::min(minInclusive, maxInclusive),
                    std::max(minInclusive, maxInclusive));
}

}  // namespace engine
