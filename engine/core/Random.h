#pragma once
// The engine's seeded random generator. One stream for the whole game, so a run started from the
// same seed replays the same choices. Output depends only on the seed: mt19937 with this file's own
// mappings to floats and ranges (the standard distributions' output differs between library
// implementations). Main thread only.

#include <cstdint>

namespace engine {

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 5489u;

  static void InitState(std::uint32_t seed);
  // Back to kDefaultSeed, the state at start-up.
  static void Reset();

  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <=
  // minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive]; the bounds may come in either order.
  static float Range(float minInclusive, float maxInclusive);
};

}  // namespace engine
