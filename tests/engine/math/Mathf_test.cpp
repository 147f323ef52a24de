/*
 * Pins down the numeric behaviour of the Mathf helpers, mostly through tables of inputs and
 * expected results whose SCOPED_TRACE names the failing row. The edge cases matter most: ties,
 * signed zero, NaN, values too big for an int, reversed or empty ranges, and angles that cross
 * 360. The SmoothDamp tests run it as a simulation, feeding the value and the velocity it updates
 * back into the next call. One of them changes the shared engine time state and resets it before
 * and after.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace {

using engine::Mathf;

TEST(Mathf, Constants) {
  EXPECT_FLOAT_EQ(Mathf::PI, 3.14159265f);
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
  EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad * Mathf::Rad2Deg, 1.0f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // Epsilon is the smallest positive denormal, not the far larger std::numeric_limits epsilon, so
  // it is no use as a general comparison tolerance.
  EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(std::isinf(Mathf::Infinity));
  EXPECT_GT(Mathf::Infinity, 0.0f);
  EXPECT_LT(Mathf::NegativeInfinity, 0.0f);
}

TEST(Mathf, RoundHalfToEven) {
  const struct {
    float in, out;
  } cases[] = {
      {0.0f, 0.0f},
      {0.4f, 0.0f},
      {0.5f, 0.0f},
      {0.6f, 1.0f},
      {1.5f, 2.0f},
      {2.5f, 2.0f},
      {3.5f, 4.0f},
      {4.5f, 4.0f},
      {5.5f, 6.0f},
      {2.4999998f, 2.0f},
      {2.5000002f, 3.0f},
      {-0.5f, 0.0f},
      {-1.5f, -2.0f},
      {-2.5f, -2.0f},
      {-3.5f, -4.0f},
      {-2.6f, -3.0f},
      {-2.4f, -2.0f},
      {1e7f + 0.5f, 1e7f},
      {8388607.5f, 8388608.0f},
      {16777216.0f, 16777216.0f},
  };
  // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Floats near 1e7 are a whole unit
  // apart, so 1e7f + 0.5f is already 1e7f before Round sees it, while 8388607.5 is the largest
  // float that still has a fraction.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::Round(c.in), c.out);
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out));
  }
}

TEST(Mathf, FloorCeilToIntAndSaturation) {
  const struct {
    float in;
    int floor, ceil;
  } cases[] = {{0.0f, 0, 0}, {1.2f, 1, 2},    {-1.2f, -2, -1}, {-0.0f, 0, 0},
               {3.0f, 3, 3}, {-3.0f, -3, -3}, {0.999f, 0, 1},  {-0.001f, -1, 0}};
  // Floor goes towards negative infinity, not towards zero: -1.2 gives -2 and -0.001 gives -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    EXPECT_EQ(Mathf::Floor(c.in), static_cast<float>(c.floor));
    EXPECT_EQ(Mathf::Ceil(c.in), static_cast<float>(c.ceil));
  }
  // A plain cast of a float outside the int range is undefined behaviour in C++, so the ToInt
  // functions must saturate at INT_MAX or INT_MIN and turn NaN into 0.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MAX);
  EXPECT_EQ(Mathf::CeilToInt(Mathf::NegativeInfinity), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignAndAbsAndMinMax) {
  // Zero counts as positive, and so does -0.0; callers never get 0 back for it. The SmoothDamp
  // test below relies on this when start and target are equal.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
  EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
  EXPECT_EQ(Mathf::Abs(-3), 3);
  EXPECT_EQ(Mathf::Min(2.0f, -1.0f), -1.0f);
  EXPECT_EQ(Mathf::Max(2.0f, -1.0f), 2.0f);
  EXPECT_EQ(Mathf::Min(2, 7), 2);
  EXPECT_EQ(Mathf::Max(2, 7), 7);
  EXPECT_EQ(Mathf::Min({3.0f, -2.0f, 5.0f}), -2.0f);
  EXPECT_EQ(Mathf::Max({3.0f, -2.0f, 5.0f}), 5.0f);
  // An empty list yields 0 rather than reading a missing first element.
  EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
  // These must stay usable in constant expressions; dropping constexpr breaks the build here.
  static_assert(Mathf::Clamp(5.0f, 0.0f, 1.0f) == 1.0f);
  static_assert(Mathf::Sign(0.0f) == 1.0f);
}

TEST(Mathf, ElementaryFunctions) {
  EXPECT_FLOAT_EQ(Mathf::Sqrt(9.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::Pow(2.0f, 10.0f), 1024.0f);
  EXPECT_NEAR(Mathf::Sin(Mathf::PI / 2), 1.0f, 1e-7f);
  EXPECT_NEAR(Mathf::Cos(Mathf::PI), -1.0f, 1e-7f);
  EXPECT_NEAR(Mathf::Tan(Mathf::PI / 4), 1.0f, 1e-6f);
  // Atan2 takes y first: y = 1, x = -1 lies in the second quadrant, at 135 degrees or 0.75 PI.
  EXPECT_NEAR(Mathf::Atan2(1.0f, -1.0f), 0.75f * Mathf::PI, 1e-6f);
  EXPECT_NEAR(Mathf::Atan2(-1.0f, 0.0f), -0.5f * Mathf::PI, 1e-6f);
  EXPECT_NEAR(Mathf::Log(8.0f, 2.0f), 3.0f, 1e-6f);
  EXPECT_NEAR(Mathf::Log10(1000.0f), 3.0f, 1e-6f);
  EXPECT_NEAR(Mathf::Exp(1.0f), 2.7182818f, 1e-6f);
}

TEST(Mathf, ClampAndLerp) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 3.0f), 1.5f);
  EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
  EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
  const struct {
    float a, b, t, lerp, unclamped;
  } cases[] = {{0, 10, 0.5f, 5, 5},        {0, 10, -1, 0, -10}, {0, 10, 2, 10, 20},
               {10, 0, 0.25f, 7.5f, 7.5f}, {-5, 5, 1, 5, 5},    {3, 3, 0.7f, 3, 3}};
  // Lerp holds t within 0..1 while LerpUnclamped extrapolates: from 0 to 10 at t = -1 they give 0
  // and -10.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
  }
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
  // The range may run downwards: (2.5 - 10) / (0 - 10) = 0.75.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
  EXPECT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(0, 10, -20), 0.0f);
  // A range of zero width returns 0; the plain formula would divide 0 by 0 and give NaN.
  EXPECT_EQ(Mathf::InverseLerp(4, 4, 4), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
}

TEST(Mathf, MoveTowards) {
  const struct {
    float current, target, maxDelta, expected;
  } cases[] = {{0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7},
               {5, 5, 1, 5},  {0, 10, -2, -2}, {0, 10, 10, 10}};
  // A step longer than the remaining distance lands on the target, and a negative one moves away
  // from it: from 0 towards 10 by -2 gives -2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxDelta);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  }
}

TEST(Mathf, RepeatAndPingPong) {
  const struct {
    float t, length, repeat, pingPong;
  } cases[] = {{0, 3, 0, 0},          {1, 3, 1, 1},       {3, 3, 0, 3},  {4, 3, 1, 2},
               {7.5f, 3, 1.5f, 1.5f}, {-1, 3, 2, 1},      {-4, 3, 2, 2}, {6, 3, 0, 0},
               {370, 360, 10, 350},   {-10, 360, 350, 10}};
  // Repeat wraps negative input upwards, so -1 with length 3 gives 2, where std::fmod would keep
  // the sign. PingPong runs back down after reaching the length: 4 with length 3 is one past the
  // top and reads 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.t) + " / " + std::to_string(c.length));
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
    EXPECT_GE(Mathf::Repeat(c.t, c.length), 0.0f);
    EXPECT_LE(Mathf::Repeat(c.t, c.length), c.length);
  }
}

TEST(Mathf, DeltaAngleAcrossTheWrap) {
  const struct {
    float current, target, expected;
  } cases[] = {
      {0, 10, 10},      {10, 0, -10},    {350, 10, 20},    {10, 350, -20}, {0, 180, 180},
      {0, -180, 180},   {180, 0, 180},   {0, 181, -179},   {0, 540, 180},  {720, 0, 0},
      {-170, 170, -20}, {170, -170, 20}, {1080, 1090, 10}, {359, 1, 2},    {1, 359, -2},
      {0, 360, 0},      {-720, 5, 5},    {90, -90, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " -> " + std::to_string(c.target));
    const float d = Mathf::DeltaAngle(c.current, c.target);
    EXPECT_NEAR(d, c.expected, 1e-4f);
    // The result lies in (-180, 180], so an exact half turn is reported as +180 in either
    // direction: 0 to -180 gives 180, while 0 to 181 gives -179.
    EXPECT_GT(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }
}

TEST(Mathf, LerpAngleTakesTheShortWay) {
  const struct {
    float a, b, t, expected;
  } cases[] = {{350, 10, 0.5f, 360}, {10, 350, 0.5f, 0},      {0, 90, 0.5f, 45},
               {0, 270, 0.5f, -45},  {-170, 170, 0.5f, -180}, {350, 10, 2, 10 + 360},
               {350, 10, -1, 350},   {720, 90, 1, 810}};
  // The result is the start plus a share of the shortest difference and is not wrapped back into
  // 0..360: 350 to 10 halfway is 360, and 720 to 90 at t = 1 is 810. t is clamped, so t = 2 ends
  // at 370.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " -> " + std::to_string(c.b) + " at " + std::to_string(c.t));
    const float r = Mathf::LerpAngle(c.a, c.b, c.t);
    EXPECT_NEAR(r, c.expected, 1e-4f);
  }
}

TEST(Mathf, MoveTowardsAngleTakesTheShortWay) {
  const struct {
    float current, target, maxDelta, expected;
  } cases[] = {
      {350, 10, 5, 355}, {350, 10, 30, 10},    {10, 350, 5, 5}, {0, 270, 10, -10},
      {0, 90, 10, 10},   {-170, 170, 5, -175}, {0, 0, 5, 0},    {359, 1, 1, 360},
  };
  // A partial step is left unwrapped, so 359 towards 1 by 1 gives 360. A step that covers the
  // whole difference returns the target as it was passed: 350 towards 10 by 30 gives 10, not 370.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " -> " + std::to_string(c.target));
    EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-4f);
  }
  // Repeated steps arrive and stay.
  float angle = 300;
  // From 300 up to 30 is 90 degrees, nine steps of 10; the other eleven must not move it.
  // DeltaAngle makes the check indifferent to whole turns.
  for (int i = 0; i < 20; ++i) angle = Mathf::MoveTowardsAngle(angle, 30, 10);
  EXPECT_NEAR(Mathf::DeltaAngle(angle, 30), 0.0f, 1e-4f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  const struct {
    float from, to, smoothTime, dt;
  } cases[] = {{0, 10, 0.3f, 1.0f / 60}, {10, -5, 0.1f, 0.02f}, {0, 1000, 1.0f, 1.0f / 30},
               {5, 5, 0.3f, 0.016f},     {0, 1, 0.0f, 0.02f},   {0, 10, 0.3f, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    float value = c.from, velocity = 0;
    // Multiplying by the direction keeps the remaining distance positive whether the value rises
    // or falls, so a negative result means it went past the target.
    const float dir = Mathf::Sign(c.to - c.from);
    float previousRemaining = Mathf::Abs(c.to - c.from);
    // Runs for ten smoothing times plus five steps: 0.3 s at 0.5 s per step gives 3 / 0.5 + 5 =
    // 11. The 0.01 floor still leaves some steps when the smoothing time is 0.
    const int steps =
        static_cast<int>(std::ceil((10 * Mathf::Max(c.smoothTime, 0.01f)) / c.dt)) + 5;
    for (int i = 0; i < steps; ++i) {
      // velocity is passed by reference and carries the motion from one call to the next;
      // resetting it inside the loop would restart the ease-in at every step.
      value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, Mathf::Infinity, c.dt);
      const float remaining = (c.to - value) * dir;
      EXPECT_GE(remaining, -1e-4f) << "overshot at step " << i;
      EXPECT_LE(remaining, previousRemaining + 1e-4f) << "moved away at step " << i;
      previousRemaining = remaining;
    }
    // The tolerance grows with the distance travelled, so 0 to 1000 may end within 1 of the
    // target.
    EXPECT_NEAR(value, c.to, 1e-3f * Mathf::Max(1.0f, Mathf::Abs(c.to - c.from)));
    EXPECT_NEAR(velocity, 0.0f, 1e-2f * Mathf::Max(1.0f, Mathf::Abs(c.to - c.from)));
  }
}

TEST(Mathf, SmoothDampStopsAtTheTargetInsteadOfOvershooting) {
  // Arriving fast: the spring would carry the value past the target; it stops there instead.
  const struct {
    float from, to, velocity;
  } cases[] = {{9.9f, 10, 100}, {0, -1, -500}, {0, 0.001f, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.velocity);
    float velocity = c.velocity;
    const float value = Mathf::SmoothDamp(c.from, c.to, velocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_EQ(value, c.to);
    // The velocity has to be cleared along with the stop, or the next call would start with the
    // old speed and leave the target again.
    EXPECT_EQ(velocity, 0.0f);
  }
  // With no time passing, nothing moves and nothing breaks.
  float velocity = 3;
  EXPECT_EQ(Mathf::SmoothDamp(2, 2, velocity, 0.3f, Mathf::Infinity, 0), 2.0f);
  // A velocity computed by dividing by the zero time step would become NaN and spoil every later
  // call that reuses it.
  EXPECT_FALSE(std::isnan(velocity));
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
  float value = 0, velocity = 0;
  const float dt = 0.02f, maxSpeed = 2.0f;
  for (int i = 0; i < 50; ++i) {
    const float next = Mathf::SmoothDamp(value, 100, velocity, 0.5f, maxSpeed, dt);
    // The limit is 2 units per second, so one 0.02 s step may cover at most 0.04, with one percent
    // of slack for rounding.
    EXPECT_LE(next - value, maxSpeed * dt * 1.01f);
    value = next;
  }
  // Fifty steps make one second, in which the limit allows about 2 units; passing 1 shows that the
  // value is slowed but not stalled.
  EXPECT_GT(value, 1.0f);
}

TEST(Mathf, SmoothDampUsesTheFrameDeltaByDefault) {
  engine::detail::ResetTime();
  // The short overload takes its time step from this shared state, so 0.05 here must match an
  // explicit 0.05f exactly.
  engine::detail::GetTimeState().deltaTime = 0.05;
  float v1 = 0, v2 = 0;
  const float a = Mathf::SmoothDamp(0, 10, v1, 0.3f);
  const float b = Mathf::SmoothDamp(0, 10, v2, 0.3f, Mathf::Infinity, 0.05f);
  EXPECT_EQ(a, b);
  EXPECT_EQ(v1, v2);
  EXPECT_GT(a, 0.0f);
  // Each call gets its own velocity because SmoothDamp writes to it; sharing one would start the
  // second call from a different state.
  float v3 = 0, v4 = 0;
  EXPECT_EQ(Mathf::SmoothDampAngle(350, 10, v3, 0.3f),
            Mathf::SmoothDampAngle(350, 10, v4, 0.3f, Mathf::Infinity, 0.05f));
  // Clears the shared time state so the 0.05 delta does not leak into tests that run later in this
  // process.
  engine::detail::ResetTime();
}

TEST(Mathf, SmoothDampAngleCrossesTheWrap) {
  float angle = 350, velocity = 0;
  for (int i = 0; i < 300; ++i) {
    const float next =
        Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
    EXPECT_GE(next, angle - 1e-4f) << "must go up through 360, not down through 180";
    angle = next;
  }
  // The angle climbs through 360 and settles near 370, not 10, so it is compared by DeltaAngle.
  EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 1e-3f);
}

TEST(Mathf, Approximately) {
  const struct {
    float a, b;
    bool expected;
  } cases[] = {
      {1.0f, 1.0f, true},         {1.0f, 1.0000001f, true},  {1.0f, 1.00001f, false},
      {0.0f, 0.0f, true},         {0.0f, 1e-44f, true},      {0.0f, 1e-40f, false},
      {0.0f, 1e-7f, false},       {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false},
      {-1.0f, -1.0000001f, true}, {-1.0f, 1.0f, false},      {100.0f, 100.00005f, true},
  };
  // The tolerance scales with the size of the numbers: at 1e6 a gap of 0.5 passes and 2 does not.
  // Next to zero only a tiny absolute gap is left, so 1e-44 passes and 1e-40 fails. Swapping the
  // arguments must not change the answer.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " ~ " + std::to_string(c.b));
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
  }
}

TEST(Mathf, PowersOfTwo) {
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
  // Zero goes up to 1, and a value that is already a power of two is returned unchanged.
  EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
  EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
  EXPECT_EQ(Mathf::NextPowerOfTwo(8), 8);
  EXPECT_EQ(Mathf::NextPowerOfTwo(1025), 2048);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
  // 6 is equally far from 4 and 8, and the tie goes up; 5 is nearer to 4.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(6), 8);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(1000), 1024);
}

}  // namespace

namespace {

TEST(Mathf, MixedIntAndFloatArgumentsResolveToFloat) {
  const float speed = 2.5f;
  // One float or double argument makes the whole call float. If Max(0, speed) resolved to int, 2.5
  // would be cut to 2. Calls with only ints stay int, so they keep exact values and can be used as
  // indices.
  static_assert(std::is_same_v<decltype(Mathf::Max(0, speed)), float>);
  static_assert(std::is_same_v<decltype(Mathf::Min(speed, 1)), float>);
  static_assert(std::is_same_v<decltype(Mathf::Clamp(speed, 0, 1)), float>);
  static_assert(std::is_same_v<decltype(Mathf::Clamp(3, 0, 1)), int>);
  static_assert(std::is_same_v<decltype(Mathf::Abs(0.5)), float>);
  static_assert(std::is_same_v<decltype(Mathf::Abs(-3)), int>);
  static_assert(std::is_same_v<decltype(Mathf::Max(1, 2)), int>);
  EXPECT_EQ(Mathf::Max(0, speed), 2.5f);
  EXPECT_EQ(Mathf::Max(3, speed), 3.0f);
  EXPECT_EQ(Mathf::Min(speed, 1), 1.0f);
  EXPECT_EQ(Mathf::Clamp(speed, 0, 1), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-speed, 0, 1), 0.0f);
  EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1.0), 0.25f);
  EXPECT_EQ(Mathf::Abs(speed - 3.0), 0.5f);
  EXPECT_EQ(Mathf::Clamp(7L, 0, 5), 5);
}

}  // namespace
