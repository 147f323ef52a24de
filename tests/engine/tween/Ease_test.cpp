// Easing curves and authored curves: exact ends, the shapes' defining points, and the mirror
// relations between the In, Out and InOut forms of each family.

#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/tween/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Ease;
using engine::EaseValue;
using engine::Keyframe;

// Checks the easing functions and AnimationCurve as plain calculations: no engine is started and
// no frame is stepped, so the tests share no state and can run in any order. The first three tests
// treat EaseValue as a function from progress to eased progress, checking its ends, the symmetry
// within each family and single known points. The rest build curves from keys and sample them,
// including a round trip through JSON. Ends are compared exactly and interior samples with a
// tolerance.
constexpr Ease kAll[] = {Ease::Linear,       Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                         Ease::InQuad,       Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                         Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
                         Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,   Ease::InOutQuint,
                         Ease::InExpo,       Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                         Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
                         Ease::InOutElastic, Ease::InBack,     Ease::OutBack,    Ease::InOutBack,
                         Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce};

// Between the ends only finiteness is asked for, since the elastic and back curves may leave [0,
// 1]; a range check here would fail on them.
TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(std::string(engine::EnumName(ease)));
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 2.0f), 1.0f);
    for (float t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_TRUE(std::isfinite(EaseValue(ease, t)));
  }
}

// Out(t) = 1 - In(1 - t); InOut is In over the first half and Out over the second.
TEST(Ease, OutMirrorsInAndInOutJoinsThemAtTheMiddle) {
  struct Family {
    Ease in, out, inOut;
    bool halvesJoin = true;  // Back's two-sided form overshoots more than its halves
  };
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(std::string(engine::EnumName(f.inOut)));
    // The bound is 0.95 rather than 1 because adding 0.1f repeatedly drifts a little; this way the
    // last sample is about 0.9 whatever the rounding.
    for (float t = 0.1f; t < 0.95f; t += 0.1f) {
      // With InQuad at t = 0.1: In(0.9) is 0.81, so Out(0.1) must be 0.19.
      EXPECT_NEAR(EaseValue(f.out, t), 1.0f - EaseValue(f.in, 1.0f - t), 2e-3f) << t;
    }
    EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-3f);
    // Back still has to pass through the middle, checked above; only the two quarter points are
    // skipped for it.
    if (!f.halvesJoin) continue;
    // Each half is squeezed to half the time and half the height. For Quad, In(0.5) is 0.25, so
    // InOut(0.25) is 0.125.
    EXPECT_NEAR(EaseValue(f.inOut, 0.25f), 0.5f * EaseValue(f.in, 0.5f), 2e-3f);
    EXPECT_NEAR(EaseValue(f.inOut, 0.75f), 0.5f + 0.5f * EaseValue(f.out, 0.5f), 2e-3f);
  }
}

TEST(Ease, ShapesPassThroughTheirDefiningPoints) {
  struct Point {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the formulas: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375, and OutCubic at
  // 0.5 is 1 - 0.5^3 = 0.875.
  const Point points[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.25f, 0.0625f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::OutBounce, 0.25f, 0.47265625f},
      {Ease::OutElastic, 0.25f, 0.9116117f},
      // The overshooting curves leave [0, 1] on purpose.
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.25f, -0.0641365f},
      {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const Point& p : points) {
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f)
        << engine::EnumName(p.ease) << " at " << p.t;
  }
}

TEST(AnimationCurve, LinearAndEaseInOutCurves) {
  // Arguments are start time, start value, end time, end value: a slope of 5 per unit of time, so
  // 0.5 gives 2.5.
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 5.0f);
  // Outside its keys a curve holds its end values.
  EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 10.0f);

  const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);  // the smoothstep 3t^2 - 2t^3
  // A curve without keys has no end value to hold and evaluates to zero.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, KeysStayInTimeOrderAndInfiniteTangentsMakeSteps) {
  AnimationCurve curve;
  curve.AddKey(1.0f, 1.0f);
  // AddKey returns the index at which the key landed; time 0 sorts before the existing key at 1,
  // hence 0.
  EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
  curve.AddKey(Keyframe(0.5f, 3.0f));
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.keys()[1].value, 3.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f);

  const float inf = std::numeric_limits<float>::infinity();
  // The infinite out tangent holds the first key's value right up to the next key, whose own time
  // already gives the new value.
  const AnimationCurve step({Keyframe(0.0f, 2.0f, 0.0f, inf), Keyframe(1.0f, 5.0f)});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 2.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, ReadsAndWritesItsKeysAsJson) {
  const AnimationCurve curve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(1.0f, 1.3f)});
  const std::string text = engine::ToJsonText(curve);
  EXPECT_EQ(text,
            "{\"keys\":[{\"time\":0.0,\"value\":0.0,\"inTangent\":0.0,\"outTangent\":2.0},"
            "{\"time\":1.0,\"value\":1.3,\"inTangent\":0.0,\"outTangent\":0.0}]}");
  AnimationCurve back;
  ASSERT_TRUE(engine::FromJsonText(text, back));
  ASSERT_EQ(back.length(), 2);
  // Sampling halfway also proves that the tangent survived: the out tangent of 2 adds 0.25 to the
  // 0.65 that the values alone would give.
  EXPECT_FLOAT_EQ(back.Evaluate(0.5f), curve.Evaluate(0.5f));
  // A malformed member leaves the curve as it was.
  EXPECT_FALSE(engine::FromJsonText("{\"keys\":3}", back));
  EXPECT_EQ(back.length(), 2);
}

}  // namespace
