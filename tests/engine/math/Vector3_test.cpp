/*
 * Checks the float vector type against hand-computed results, from compile-time constants through
 * arithmetic, angles and projections to the time-stepped smoothing. Inputs are literals, and Near
 * compares with a tolerance given last: 0 where the result must come out exact, a small value
 * where a root or a division rounds. Exactness matters because the type's own == is approximate,
 * as one test here pins down. Tables of cases run in loops that trace the row in use, so a failure
 * names its input. The tests are independent, except that the default-delta test writes the
 * engine's time state and must reset it.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using kart::testing::Near;
using kart::testing::Str;

TEST(Vector3, StaticDirectionsAreLeftHandedYUpZForward) {
  // Evaluated by the compiler, so these factories have to remain constexpr; losing that breaks the
  // build instead of failing a test.
  static_assert(Vector3::zero().x == 0 && Vector3::zero().y == 0 && Vector3::zero().z == 0);
  static_assert(Vector3::one().x == 1 && Vector3::one().y == 1 && Vector3::one().z == 1);
  static_assert(Vector3::up().y == 1 && Vector3::down().y == -1);
  static_assert(Vector3::right().x == 1 && Vector3::left().x == -1);
  static_assert(Vector3::forward().z == 1 && Vector3::back().z == -1);
  // Left-handed: right x up = forward.
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward(), 0));
  // Cycling the operands keeps the sign of the product, while swapping them, as in up x right,
  // flips it to back.
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right(), 0));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up(), 0));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back(), 0));
  // A default vector is zero and the two-argument form leaves z at 0. The smoothing tests rely on
  // the first when they declare a position or velocity without a value.
  constexpr Vector3 v;
  static_assert(v.x == 0 && v.y == 0 && v.z == 0);
  constexpr Vector3 two(1, 2);
  static_assert(two.z == 0);
}

TEST(Vector3, Arithmetic) {
  // The mixed signs in b force Min and Max to choose per component: Min takes x and z from a but y
  // from b.
  const Vector3 a{1, 2, 3}, b{4, -5, 6};
  EXPECT_TRUE(Near(a + b, {5, -3, 9}, 0));
  EXPECT_TRUE(Near(a - b, {-3, 7, -3}, 0));
  EXPECT_TRUE(Near(-a, {-1, -2, -3}, 0));
  EXPECT_TRUE(Near(a * 2, {2, 4, 6}, 0));
  EXPECT_TRUE(Near(2 * a, {2, 4, 6}, 0));
  // Halves are exact in binary, so no tolerance is needed. Dividing by 3 further down gets one,
  // since multiplying by a rounded 1/3 may miss the exact value.
  EXPECT_TRUE(Near(a / 2, {0.5f, 1, 1.5f}, 0));
  Vector3 c = a;
  c += b;
  EXPECT_TRUE(Near(c, {5, -3, 9}, 0));
  c -= b;
  EXPECT_TRUE(Near(c, a, 0));
  c *= 3;
  EXPECT_TRUE(Near(c, {3, 6, 9}, 0));
  c /= 3;
  EXPECT_TRUE(Near(c, a, 1e-6f));
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 2);
  EXPECT_EQ(a[2], 3);
  c[1] = 7;
  EXPECT_EQ(c.y, 7);
  c.Set(9, 8, 7);
  EXPECT_TRUE(Near(c, {9, 8, 7}, 0));
  EXPECT_EQ(Vector3::Dot(a, b), 4 - 10 + 18);
  // Written out as the formula, the expected product is (27, 6, -13).
  EXPECT_TRUE(Near(Vector3::Cross(a, b), {2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4}, 0));
  EXPECT_TRUE(Near(Vector3::Scale(a, b), {4, -10, 18}, 0));
  EXPECT_TRUE(Near(Vector3::Min(a, b), {1, -5, 3}, 0));
  EXPECT_TRUE(Near(Vector3::Max(a, b), {4, 2, 6}, 0));
}

TEST(Vector3, ApproximateEquality) {
  // Equality goes by squared distance, with the limit somewhere between 2.5e-11 and 4e-10. Code
  // that needs exact components has to compare them one by one.
  const Vector3 a{1, 2, 3};
  EXPECT_TRUE(a == Vector3(1, 2, 3));
  EXPECT_TRUE(a == Vector3(1 + 5e-6f, 2, 3));   // squared distance 2.5e-11
  EXPECT_FALSE(a == Vector3(1 + 2e-5f, 2, 3));  // squared distance 4e-10
  EXPECT_TRUE(a != Vector3(1, 2, 3.001f));
  EXPECT_FALSE(a != a);
}

TEST(Vector3, MagnitudeAndNormalize) {
  // 9 + 16 + 144 = 169, whose root is exactly 13.
  const Vector3 v{3, 4, 12};
  EXPECT_FLOAT_EQ(v.magnitude(), 13);
  EXPECT_FLOAT_EQ(v.sqrMagnitude(), 169);
  EXPECT_FLOAT_EQ(Vector3::Magnitude(v), 13);
  EXPECT_FLOAT_EQ(Vector3::SqrMagnitude(v), 169);
  EXPECT_TRUE(Near(v.normalized(), {3.0f / 13, 4.0f / 13, 12.0f / 13}, 1e-7f));
  EXPECT_TRUE(Near(Vector3::Normalize(v), v.normalized(), 0));
  Vector3 w = v;
  w.Normalize();
  EXPECT_FLOAT_EQ(w.magnitude(), 1);
  // Vectors of length 1e-5 or less normalise to zero instead of blowing up noise. The third row
  // has length 5e-6 * sqrt(3), about 8.7e-6, so it counts as zero, while 2e-5 does not. The 1e15
  // row squares to 1e30, which still fits a float.
  const struct {
    Vector3 in;
    bool zero;
  } cases[] = {{{0, 0, 0}, true},      {{1e-5f, 0, 0}, true},  {{5e-6f, 5e-6f, 5e-6f}, true},
               {{2e-5f, 0, 0}, false}, {{0, 1e-4f, 0}, false}, {{1e15f, 0, 0}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.in));
    const Vector3 n = c.in.normalized();
    if (c.zero) {
      // Compared by component because the approximate == would also accept a tiny leftover.
      EXPECT_EQ(n.x, 0);
      EXPECT_EQ(n.y, 0);
      EXPECT_EQ(n.z, 0);
    } else {
      EXPECT_NEAR(n.magnitude(), 1, 1e-6f);
    }
  }
}

TEST(Vector3, DistanceLerpMoveTowards) {
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5);
  const Vector3 a{0, 0, 0}, b{10, -10, 20};
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.5f), {5, -5, 10}, 0));
  // Lerp clamps its factor to 0..1, so 2 lands on b and -1 on a; LerpUnclamped extrapolates to
  // twice b.
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2), b, 0));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1), a, 0));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2), {20, -20, 40}, 0));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}, 1e-6f));
  // A step longer than the distance lands exactly on the target, hence the zero tolerance.
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30), {10, 0, 0}, 0));
  // The distance is 5, so a step of 2.5 goes half way.
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), {1.5f, 2, 0}, 1e-6f));
  // Start and target coincide, so the direction has no length; the result must be the point itself
  // and not a division by zero.
  EXPECT_TRUE(Near(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), {1, 1, 1}, 0));
  // A negative step moves away from the target and is not clamped.
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -2), {-2, 0, 0}, 1e-6f));
}

TEST(Vector3, AngleTable) {
  // The angle is unsigned, 0 to 180 degrees, and ignores length: in the 120 degree row the cosine
  // is -5 / 10. A zero vector on either side gives 0. In the small-angle row the cosine is about 1
  // - 5e-7, only a few float steps below 1, so taking the arc cosine of a float would miss the
  // 1e-4 tolerance.
  const struct {
    Vector3 from, to;
    float expected;
  } cases[] = {
      {Vector3::forward(), Vector3::forward(), 0},
      {Vector3::forward(), Vector3::right(), 90},
      {Vector3::forward(), Vector3::back(), 180},
      {{1, 0, 0}, {1, 1, 0}, 45},
      {{2, 0, 0}, {-5, 5 * 1.7320508f, 0}, 120},
      {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f},  // small angles stay accurate
      {{1, 0, 0}, {-1, 1e-3f, 0}, 179.94270f},
      {Vector3::zero(), Vector3::up(), 0},
      {Vector3::up(), Vector3::zero(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.from) + " -> " + Str(c.to));
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f);
  }
}

TEST(Vector3, SignedAngleIsClockwiseAboutTheAxis) {
  // The sign follows the side of the axis on which from x to lies: forward x right is up, so the
  // result is +90 about up and -90 about down.
  const struct {
    Vector3 from, to, axis;
    float expected;
  } cases[] = {
      {Vector3::forward(), Vector3::right(), Vector3::up(), 90},
      {Vector3::forward(), Vector3::left(), Vector3::up(), -90},
      {Vector3::forward(), Vector3::right(), Vector3::down(), -90},
      {Vector3::right(), Vector3::up(), Vector3::forward(), 90},
      {Vector3::forward(), Vector3::down(), Vector3::right(), 90},
      {Vector3::forward(), {1, 0, 1}, Vector3::up(), 45},
      {Vector3::forward(), {-1, 0, -1}, Vector3::up(), -135},
      // The axis only picks the sign; a tilted axis gives the same magnitude.
      {Vector3::forward(), Vector3::right(), {0, 1, 1}, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.from) + " -> " + Str(c.to) + " about " + Str(c.axis));
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f);
  }
  // Agrees with AngleAxis: turning v by a about axis gives a signed angle of a.
  for (float a = -179; a < 180; a += 7.5f) {
    // The loop runs from -179 to 173.5, staying clear of 180 degrees, where both signs describe
    // the same turn.
    SCOPED_TRACE(a);
    const Vector3 axis = Vector3{1, 2, -1}.normalized();
    // v has to be perpendicular to the axis. With a part along it, the turn would sweep a cone and
    // the angle between v and its image would be smaller than a.
    const Vector3 v = Vector3::ProjectOnPlane({3, -1, 2}, axis);
    EXPECT_NEAR(Vector3::SignedAngle(v, Quaternion::AngleAxis(a, axis) * v, axis), a, 1e-3f);
  }
}

TEST(Vector3, ProjectionsAndReflection) {
  const Vector3 v{3, 4, 5};
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::up()), {0, 4, 0}, 1e-6f));
  EXPECT_TRUE(Near(Vector3::Project(v, {0, 10, 0}), {0, 4, 0}, 1e-6f));  // normal length ignored
  // A zero normal yields zero, not NaN from dividing by its squared length.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero(), 0));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up()), {3, 0, 5}, 1e-6f));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, -3, 0}), {3, 0, 5}, 1e-6f));
  const Vector3 n = Vector3{1, 1, 0}.normalized();
  const Vector3 p = Vector3::Project(v, n);
  // What remains after removing the projection must have no part along n.
  EXPECT_NEAR(Vector3::Dot(v - p, n), 0, 1e-5f);
  // Reflection subtracts twice the part along the normal: the dot product is -1, so y goes from -1
  // to 1. A vector lying in the plane comes back unchanged.
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}, 0));
  EXPECT_TRUE(Near(Vector3::Reflect({0, 0, 1}, Vector3::back()), {0, 0, -1}, 0));
  EXPECT_TRUE(Near(Vector3::Reflect({1, 0, 0}, Vector3::up()), {1, 0, 0}, 0));
}

TEST(Vector3, ClampMagnitude) {
  // Length 5 cut to 2.5 halves the vector; below the limit it must come back untouched.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}, 1e-6f));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 10), {3, 4, 0}, 0));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 0), {0, 0, 0}, 0));
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
  const struct {
    Vector3 from, to;
    float smoothTime, dt;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 0.3f, 1.0f / 60},
      {{5, -3, 2}, {-1, 4, 8}, 0.1f, 0.02f},
      {{0, 0, 0}, {0, 0, 100}, 1.0f, 1.0f / 30},
      {{1, 1, 1}, {1, 1, 1}, 0.5f, 0.02f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.from) + " -> " + Str(c.to));
    // The velocity starts at zero and is carried from call to call by SmoothDamp, so it must live
    // outside the step loop.
    Vector3 pos = c.from, velocity;
    const float total = Vector3::Distance(c.from, c.to);
    float previous = total;
    // Ten smoothing times plus five spare steps, about 185 for the first row.
    const int steps = static_cast<int>(10 * c.smoothTime / c.dt) + 5;
    for (int i = 0; i < steps; ++i) {
      pos = Vector3::SmoothDamp(pos, c.to, velocity, c.smoothTime, Mathf::Infinity, c.dt);
      const float remaining = Vector3::Distance(pos, c.to);
      EXPECT_LE(remaining, previous + 1e-4f) << "step " << i;
      // Stays on the segment: never past the target.
      EXPECT_LE(Vector3::Dot(pos - c.to, c.from - c.to), total * total + 1e-3f);
      // The dot product falls from total squared at the start to 0 at the target, 100 to 0 in the
      // first row, so a negative value means pos has passed it.
      EXPECT_GE(Vector3::Dot(pos - c.to, c.from - c.to), -1e-3f) << "overshot at step " << i;
      previous = remaining;
    }
    // The tolerance grows with the distance but not below that for 1, which keeps it usable in the
    // row that starts on its target.
    EXPECT_LT(Vector3::Distance(pos, c.to), 1e-3f * Mathf::Max(1, total));
    EXPECT_LT(velocity.magnitude(), 1e-2f * Mathf::Max(1, total));
  }
}

TEST(Vector3, SmoothDampStopsAtTheTargetInsteadOfOvershooting) {
  // At 200 units per second a 0.02 step would cover 4 units undamped, with only 0.1 left to go.
  // The result must snap to the target and drop the velocity, or the next call would carry on past
  // it.
  Vector3 velocity{0, 0, 200};
  const Vector3 pos =
      Vector3::SmoothDamp({1, 2, 2.9f}, {1, 2, 3}, velocity, 0.3f, Mathf::Infinity, 0.02f);
  EXPECT_TRUE(Near(pos, {1, 2, 3}, 0));
  EXPECT_TRUE(Near(velocity, Vector3::zero(), 0));
}

TEST(Vector3, SmoothDampMaxSpeedAndDefaultDelta) {
  Vector3 pos, velocity;
  const float dt = 0.02f;
  for (int i = 0; i < 100; ++i) {
    const Vector3 next = Vector3::SmoothDamp(pos, {100, 100, 0}, velocity, 0.3f, 5.0f, dt);
    // The cap allows 5 * 0.02 = 0.1 units per step, with 1% for rounding. A hundred steps cover
    // about 10 of the 141 units, so the target stays far off.
    EXPECT_LE(Vector3::Distance(next, pos), 5.0f * dt * 1.01f);
    pos = next;
  }
  engine::detail::ResetTime();
  // Leaving out the last two arguments must equal unlimited speed and the current frame's delta,
  // in the position and in the velocity written back.
  engine::detail::GetTimeState().deltaTime = 0.04;
  Vector3 v1, v2;
  EXPECT_TRUE(Near(Vector3::SmoothDamp({0, 0, 0}, {1, 2, 3}, v1, 0.3f),
                   Vector3::SmoothDamp({0, 0, 0}, {1, 2, 3}, v2, 0.3f, Mathf::Infinity, 0.04f), 0));
  EXPECT_TRUE(Near(v1, v2, 0));
  // The time state is global, so the 0.04 delta must not leak into later tests.
  engine::detail::ResetTime();
}

TEST(Vector3, ConversionsWithVector2) {
  const Vector2 v2{1, 2};
  // Going up to three components fills z with 0 unless a value is given; going down drops z.
  const Vector3 v3(v2);
  EXPECT_TRUE(Near(v3, {1, 2, 0}, 0));
  EXPECT_TRUE(Near(Vector3(v2, 5), {1, 2, 5}, 0));
  EXPECT_TRUE(Near(engine::ToVector3(v2, -1), {1, 2, -1}, 0));
  const Vector2 back = static_cast<Vector2>(Vector3{7, 8, 9});
  EXPECT_EQ(back.x, 7);
  EXPECT_EQ(back.y, 8);
  EXPECT_TRUE(engine::ToVector2({3, 4, 5}) == Vector2(3, 4));
  EXPECT_TRUE(Vector2(Vector3{3, 4, 5}) == Vector2(3, 4));
}

}  // namespace
