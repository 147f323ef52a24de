/*
 * Checks Vector2 with small hand-computed cases, mostly exact ones, and runs SmoothDamp over many
 * frames to see that it settles. The tests are independent, except that the last one writes the
 * engine's global time state and has to reset it before it ends.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Mathf;
using engine::Vector2;
using kart::testing::Near;
using kart::testing::Str;

TEST(Vector2, StaticsAndArithmetic) {
  // Evaluated by the compiler, so these constants must also stay usable in constant expressions.
  static_assert(Vector2::zero().x == 0 && Vector2::one().y == 1);
  static_assert(Vector2::up().y == 1 && Vector2::down().y == -1);
  static_assert(Vector2::right().x == 1 && Vector2::left().x == -1);
  const Vector2 a{1, 2}, b{3, -4};
  // Small integers and halves are exact in float, so zero tolerance is fair here.
  EXPECT_TRUE(Near(a + b, {4, -2}, 0));
  EXPECT_TRUE(Near(a - b, {-2, 6}, 0));
  EXPECT_TRUE(Near(-a, {-1, -2}, 0));
  EXPECT_TRUE(Near(a * 3, {3, 6}, 0));
  EXPECT_TRUE(Near(3 * a, {3, 6}, 0));
  EXPECT_TRUE(Near(a / 2, {0.5f, 1}, 0));
  Vector2 c = a;
  c += b;
  c -= a;
  // (1, 2) + (3, -4) - (1, 2) leaves b. Doubling and dividing by 4 then gives (1.5, -2).
  EXPECT_TRUE(Near(c, b, 0));
  c *= 2;
  c /= 4;
  EXPECT_TRUE(Near(c, {1.5f, -2}, 0));
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 2);
  // The index operator returns a reference, so writing through it changes x.
  c[0] = 9;
  EXPECT_EQ(c.x, 9);
  EXPECT_EQ(Vector2::Dot(a, b), 3 - 8);
  EXPECT_TRUE(Near(Vector2::Scale(a, b), {3, -8}, 0));
  EXPECT_TRUE(Near(Vector2::Min(a, b), {1, -4}, 0));
  EXPECT_TRUE(Near(Vector2::Max(a, b), {3, 2}, 0));
  EXPECT_TRUE(Near(Vector2::Perpendicular(Vector2::right()), Vector2::up(), 0));
  // Reflection subtracts twice the part along the normal: that part is -1, so y goes from -1 to 1.
  EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::up()), {1, 1}, 0));
}

TEST(Vector2, EqualityAndNormalize) {
  // Equality tolerates a difference of 5e-6 but not 2e-5.
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1 + 5e-6f, 2));
  EXPECT_TRUE(Vector2(1, 2) != Vector2(1 + 2e-5f, 2));
  EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5);
  EXPECT_FLOAT_EQ(Vector2(3, 4).sqrMagnitude(), 25);
  EXPECT_TRUE(Near(Vector2(3, 4).normalized(), {0.6f, 0.8f}, 1e-7f));
  // A vector of length 1e-5 becomes zero, while one twice as long is still normalized.
  EXPECT_TRUE(Near(Vector2(1e-5f, 0).normalized(), Vector2::zero(), 0));
  EXPECT_TRUE(Near(Vector2(2e-5f, 0).normalized(), Vector2::right(), 1e-6f));
  Vector2 v{0, -7};
  v.Normalize();
  EXPECT_TRUE(Near(v, Vector2::down(), 0));
  EXPECT_TRUE(Near(Vector2::Normalize({0, 7}), Vector2::up(), 0));
}

TEST(Vector2, AnglesAreCounterClockwisePositive) {
  // Angle has no sign; SignedAngle is negative for clockwise turns, and exactly opposite vectors
  // give +180. A zero vector gives 0 for both.
  const struct {
    Vector2 from, to;
    float angle, signedAngle;
  } cases[] = {
      {Vector2::right(), Vector2::up(), 90, 90},     {Vector2::up(), Vector2::right(), 90, -90},
      {Vector2::right(), Vector2::left(), 180, 180}, {Vector2::right(), {1, 1}, 45, 45},
      {Vector2::right(), {1, -1}, 45, -45},          {{2, 0}, {-1, -1}, 135, -135},
      {Vector2::zero(), Vector2::up(), 0, 0},        {Vector2::up(), Vector2::up(), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.from) + " -> " + Str(c.to));
    EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f);
  }
}

TEST(Vector2, LerpMoveTowardsClamp) {
  EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {10, 20}, 0.25f), {2.5f, 5}, 0));
  EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {10, 20}, 4), {10, 20}, 0));
  EXPECT_TRUE(Near(Vector2::LerpUnclamped({0, 0}, {10, 20}, -1), {-10, -20}, 0));
  // The distance is 5, so a step of 1 covers a fifth of (3, 4). The step of 10 stops at the
  // target.
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {3, 4}, 1), {0.6f, 0.8f}, 1e-6f));
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {3, 4}, 10), {3, 4}, 0));
  EXPECT_TRUE(Near(Vector2::ClampMagnitude({3, 4}, 1), {0.6f, 0.8f}, 1e-6f));
  EXPECT_TRUE(Near(Vector2::ClampMagnitude({3, 4}, 6), {3, 4}, 0));
  EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
}

TEST(Vector2, SmoothDampConverges) {
  Vector2 pos{0, 0}, velocity;
  const Vector2 target{4, -3};
  float previous = Vector2::Distance(pos, target);
  for (int i = 0; i < 300; ++i) {
    // Each call updates velocity, which has to be kept between frames. 300 frames of 1/60 second
    // are 5 seconds, 20 times the smoothing time.
    pos = Vector2::SmoothDamp(pos, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60);
    const float remaining = Vector2::Distance(pos, target);
    EXPECT_LE(remaining, previous + 1e-5f);
    // The dot product stays positive while pos is on the starting side of the target and turns
    // negative once it has passed.
    EXPECT_GE(Vector2::Dot(pos - target, Vector2{0, 0} - target), -1e-4f) << "overshot";
    previous = remaining;
  }
  EXPECT_LT(Vector2::Distance(pos, target), 1e-3f);
  // At this speed one frame covers 6 units with only 0.1 to go.
  Vector2 fast{-300, 0};
  EXPECT_TRUE(
      Near(Vector2::SmoothDamp({0.1f, 0}, {0, 0}, fast, 0.3f, Mathf::Infinity, 0.02f), {0, 0}, 0));
  EXPECT_TRUE(Near(fast, {0, 0}, 0));  // stopped at the target, not past it
  engine::detail::ResetTime();
  // The short overload takes its time step from this shared state, so it must match the call that
  // passes 0.03.
  engine::detail::GetTimeState().deltaTime = 0.03;
  // Separate velocities, because the first call changes the one it is given.
  Vector2 v1, v2;
  EXPECT_TRUE(Near(Vector2::SmoothDamp({0, 0}, {1, 1}, v1, 0.2f),
                   Vector2::SmoothDamp({0, 0}, {1, 1}, v2, 0.2f, Mathf::Infinity, 0.03f), 0));
  // Keeps the 0.03 step from reaching tests that run later in the same process.
  engine::detail::ResetTime();
}

}  // namespace
