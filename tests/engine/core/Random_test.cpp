/*
 * Checks that the numbers behind the static Random calls repeat for a seed, stay in range and
 * spread evenly. All calls draw from one shared state, so a test that compares exact numbers seeds
 * it first with InitState, and the fixture calls Reset after each test so the next one does not
 * start mid-sequence.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
 protected:
  void TearDown() override { Random::Reset(); }

  // Mixes the three kinds of draw, so a change in how much state one kind uses shifts what
  // follows. Integers this small convert to float exactly, so comparing the vectors loses nothing.
  static std::vector<float> Draws(int count) {
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
      draws.push_back(Random::value());
      draws.push_back(static_cast<float>(Random::Range(-1000, 1000)));
      draws.push_back(Random::Range(-3.0f, 7.0f));
    }
    return draws;
  }
};

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
  Random::InitState(99);
  const std::vector<float> first = Draws(200);
  Random::InitState(99);
  EXPECT_EQ(Draws(200), first);
  Random::InitState(100);
  EXPECT_NE(Draws(200), first);

  Random::InitState(Random::kDefaultSeed);
  const std::vector<float> fromDefault = Draws(50);
  Random::InitState(7);
  Random::Reset();
  EXPECT_EQ(Draws(50), fromDefault);
}

// Pinned outputs: a change here changes every seeded replay, so it must be deliberate.
TEST_F(RandomTest, OutputIsPinnedForASeed) {
  // These are consecutive draws from one seed: adding, removing or reordering a call changes the
  // values expected after it.
  Random::InitState(12345);
  EXPECT_FLOAT_EQ(Random::value(), 0.929616094f);
  EXPECT_FLOAT_EQ(Random::value(), 0.890154719f);
  EXPECT_FLOAT_EQ(Random::value(), 0.316375554f);
  const int expected[] = {53, 84, 37, 10, 58};
  for (int value : expected) EXPECT_EQ(Random::Range(0, 100), value);
  EXPECT_FLOAT_EQ(Random::Range(-2.0f, 2.0f), 0.270900011f);
}

TEST_F(RandomTest, IntegerRangeStaysInBoundsAndCoversThem) {
  struct Case {
    int min, max;
  };
  for (const Case& c : {Case{0, 1}, Case{-5, 5}, Case{10, 13}, Case{INT_MIN, INT_MAX},
                        Case{-1, INT_MAX}, Case{INT_MIN, INT_MIN + 2}}) {
    bool sawMin = false;
    bool sawLast = false;
    for (int i = 0; i < 2000; ++i) {
      const int value = Random::Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      sawMin = sawMin || value == c.min;
      sawLast = sawLast || value == c.max - 1;
    }
    // Widened first, because INT_MAX - INT_MIN overflows int. Only narrow ranges can be expected
    // to hit both ends in 2000 draws.
    if (static_cast<long long>(c.max) - c.min <= 10) {
      EXPECT_TRUE(sawMin && sawLast) << c.min << ".." << c.max;
    }
  }
}

TEST_F(RandomTest, EmptyIntegerRangeGivesTheMinimum) {
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST_F(RandomTest, IntegerRangeIsEvenlySpread) {
  Random::InitState(2024);
  int counts[6] = {};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 6)];
  // Each bucket expects 10000 with a standard deviation near 91, so 400 allows over four
  // deviations.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 6, 400);
}

TEST_F(RandomTest, FloatRangesAreInclusiveInEitherOrder) {
  struct Case {
    float a, b;
  };
  for (const Case& c :
       {Case{0.0f, 1.0f}, Case{2.0f, -2.0f}, Case{0.1f, 0.3f}, Case{-1e30f, 1e30f}}) {
    const float lo = std::min(c.a, c.b);
    const float hi = std::max(c.a, c.b);
    for (int i = 0; i < 5000; ++i) {
      const float value = Random::Range(c.a, c.b);
      ASSERT_GE(value, lo);
      ASSERT_LE(value, hi);
    }
  }
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);

  // Each starts at the opposite end, so the first draws replace them.
  float least = 1;
  float most = 0;
  for (int i = 0; i < 20000; ++i) {
    const float value = Random::value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    least = std::min(least, value);
    most = std::max(most, value);
  }
  EXPECT_LT(least, 0.001f);
  EXPECT_GT(most, 0.999f);
}

}  // namespace
