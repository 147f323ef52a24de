/*
 * Checks Quaternion against known turns of the basis vectors, then against algebraic identities on
 * pseudo-random rotations. The first tests fix the conventions (left-handed, degrees, Z then X
 * then Y), and later ones rely on them by using Euler and AngleAxis results as reference values.
 * Fixed tables hold the edge cases, such as zero vectors, opposite directions and pitch near 90,
 * while loops over Rng cover general input. Each test that needs random values makes its own Rng
 * with a fixed seed, so no state passes between tests and they can run in any order.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/MathAssertions.h"

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using kart::testing::Near;
using kart::testing::SameRotation;
using kart::testing::Str;

// Deterministic pseudo-random numbers, the same on every platform.
class Rng {
 public:
  // The seed alone decides the sequence. The tests pass different constants, so a failing case
  // comes back when its test is run alone.
  explicit Rng(std::uint32_t seed) : engine_(seed) {}
  float Uniform(float lo, float hi) {
    // Divides the 32-bit draw by 2^32 to get a fraction, then scales it to the range. The largest
    // draws round up to 1.0f in the cast, so hi itself can be returned. The output of std::mt19937
    // is fixed by the standard, while that of the standard distributions is not.
    return lo + (hi - lo) * static_cast<float>(engine_() / 4294967296.0);
  }
  Vector3 Direction() {
    // Rejection sampling: draws points in the cube from -1 to 1 and keeps those inside the unit
    // sphere, about half of them. Without the upper limit, directions towards the cube's corners
    // would be too frequent. The lower limit keeps the division by m away from zero.
    for (;;) {
      // Braces evaluate left to right, so x, y and z take three successive draws in that order.
      Vector3 v{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
      const float m = v.magnitude();
      if (m > 0.1f && m <= 1.0f) return v / m;
    }
  }
  // A turn of at most 180 degrees either way about a unit axis. Direction never returns a zero
  // vector, so the zero-axis case of AngleAxis cannot arise here.
  Quaternion Rotation() { return Quaternion::AngleAxis(Uniform(-180, 180), Direction()); }

 private:
  std::mt19937 engine_;
};

// --- Conventions --------------------------------------------------------------------------------

struct RotateCase {
  // Degrees about x, y and z, stored in that order although the turns are applied as z, x, y.
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

// Quarter turns map basis vectors onto basis vectors, so a wrong sign or order lands on another
// axis instead of being slightly off. With {90, 90, 0} up becomes forward and then right; if Y
// came first, up would stay and X would leave it at forward.
TEST(Quaternion, EulerConventionsTurnBasisVectors) {
  const Vector3 f = Vector3::forward(), r = Vector3::right(), u = Vector3::up();
  const std::vector<RotateCase> cases = {
      // Single axes: left-handed, positive angles clockwise looking along the axis.
      {{0, 90, 0}, f, r},
      {{0, -90, 0}, f, Vector3::left()},
      {{0, 90, 0}, r, Vector3::back()},
      {{0, 180, 0}, f, Vector3::back()},
      {{0, 90, 0}, u, u},
      {{90, 0, 0}, f, Vector3::down()},
      {{90, 0, 0}, u, f},
      {{-90, 0, 0}, f, u},
      {{90, 0, 0}, r, r},
      {{0, 0, 90}, r, u},
      {{0, 0, 90}, u, Vector3::left()},
      {{0, 0, 90}, f, f},
      {{0, 0, -90}, r, Vector3::down()},
      // Combined: Z is applied first, then X, then Y.
      {{90, 0, 90}, r, f},                 // Z: right->up, X: up->forward
      {{90, 90, 0}, u, r},                 // X: up->forward, Y: forward->right
      {{0, 90, 90}, r, u},                 // Z: right->up, Y: up stays
      {{90, 90, 90}, r, r},                // Z: right->up, X: up->forward, Y: forward->right
      {{90, 90, 90}, f, Vector3::down()},  // Z: stays, X: forward->down, Y: down stays
      {{0, 90, 90}, u, f},                 // Z: up->left, Y: left->forward
      {{-90, 0, 90}, r, Vector3::back()},  // Z: right->up, X: up->back
  };
  for (const RotateCase& c : cases) {
    // All rows share one assertion, so the trace is what names the failing row.
    SCOPED_TRACE("Euler" + Str(c.euler) + " * " + Str(c.input));
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-6f));
  }
}

// Rebuilds Euler from three single-axis turns. Agreement here ties the Euler order to the operator
// order, which lets other tests mix both forms.
TEST(Quaternion, EulerEqualsYawTimesPitchTimesRoll) {
  Rng rng(1);
  // Ten fixed rows: zero, single axes, pitch at and near 90, where yaw and roll overlap, and
  // angles beyond a full turn such as 400 and -720. The loop below adds 50 random rows.
  std::vector<Vector3> table = {{0, 0, 0},     {90, 0, 0},      {0, 90, 0},       {0, 0, 90},
                                {30, 45, 60},  {-30, 200, 10},  {89.9f, 10, -20}, {90, 30, 40},
                                {-90, 30, 40}, {400, -720, 181}};
  for (int i = 0; i < 50; ++i)
    table.push_back({rng.Uniform(-360, 360), rng.Uniform(-360, 360), rng.Uniform(-360, 360)});
  for (const Vector3& e : table) {
    SCOPED_TRACE("Euler" + Str(e));
    // The rightmost factor acts first, so this reads as roll about forward, then pitch about
    // right, then yaw about up.
    const Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                Quaternion::AngleAxis(e.x, Vector3::right()) *
                                Quaternion::AngleAxis(e.z, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), expected, 1e-3f));
    // The overload with three floats must take them in the same x, y, z order as the vector form.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), expected, 1e-3f));
    EXPECT_NEAR(Quaternion::Euler(e).magnitude(), 1.0f, 1e-6f);
  }
}

// Negating the angle and negating the axis are the same thing: -90 about up and 90 about down both
// take forward to left. The half turn about up shows the effect on a general vector, (1, 2, 3) to
// (-1, 2, -3), with the part along the axis untouched.
TEST(Quaternion, AngleAxisIsLeftHanded) {
  const struct {
    float angle;
    Vector3 axis, input, expected;
  } cases[] = {
      {90, Vector3::up(), Vector3::forward(), Vector3::right()},
      {90, Vector3::right(), Vector3::forward(), Vector3::down()},
      {90, Vector3::forward(), Vector3::right(), Vector3::up()},
      {-90, Vector3::up(), Vector3::forward(), Vector3::left()},
      {90, Vector3::down(), Vector3::forward(), Vector3::left()},
      {90, {0, 5, 0}, Vector3::forward(), Vector3::right()},  // axis is normalized
      {120, {1, 1, 1}, Vector3::right(), Vector3::up()},      // cycles the axes
      {120, {1, 1, 1}, Vector3::up(), Vector3::forward()},
      {180, Vector3::up(), {1, 2, 3}, {-1, 2, -3}},
      {360, Vector3::up(), {1, 2, 3}, {1, 2, 3}},
      {45, Vector3::zero(), {1, 2, 3}, {1, 2, 3}},  // zero axis gives identity
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("AngleAxis(" + std::to_string(c.angle) + ", " + Str(c.axis) + ") * " +
                 Str(c.input));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(c.angle, c.axis) * c.input, c.expected, 1e-5f));
  }
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
  Rng rng(2);
  for (int i = 0; i < 100; ++i) {
    // Both sides are rounded differently and v has components up to 10, hence the looser 1e-4
    // below.
    const Quaternion a = rng.Rotation(), b = rng.Rotation();
    const Vector3 v{rng.Uniform(-10, 10), rng.Uniform(-10, 10), rng.Uniform(-10, 10)};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));
  }
  // A concrete order check: yaw after pitch differs from pitch after yaw.
  const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
  const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
  // Pitch acts first and takes up to forward, then yaw takes forward to right. In the next line
  // yaw leaves up alone and pitch takes it to forward.
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), Vector3::right(), 1e-6f));
  EXPECT_TRUE(Near((pitch * yaw) * Vector3::up(), Vector3::forward(), 1e-6f));
  Quaternion q = yaw;
  // Compound multiplication puts pitch on the right, so pitch is applied before the yaw already
  // held in q.
  q *= pitch;
  EXPECT_TRUE(SameRotation(q, yaw * pitch, 1e-4f));
}

TEST(Quaternion, RotationPreservesLengthAndIdentityDoesNothing) {
  Rng rng(3);
  for (int i = 0; i < 50; ++i) {
    const Quaternion q = rng.Rotation();
    const Vector3 v{rng.Uniform(-10, 10), rng.Uniform(-10, 10), rng.Uniform(-10, 10)};
    EXPECT_NEAR((q * v).magnitude(), v.magnitude(), 1e-4f);
    // Zero tolerance: multiplying by the identity may not add even rounding error.
    EXPECT_TRUE(Near(Quaternion::identity() * v, v, 0.0f));
  }
  // A default-constructed quaternion has to be a usable rotation. With w at 0 it would have no
  // valid direction to turn to.
  EXPECT_EQ(Quaternion().w, 1.0f);
}

// --- eulerAngles --------------------------------------------------------------------------------

TEST(Quaternion, EulerAnglesReadsBackCanonicalAngles) {
  // Two Euler triples describe the same rotation: (x, y, z) and (180 - x, y + 180, z + 180). The
  // expected column holds the one whose pitch is within 90 degrees of level, wrapped to 0..360.
  // For {-100, 10, 20} that is 280, 190, 200. At pitch 90 only y - z matters, so {90, 30, 40}
  // gives 30 - 40 = -10, which wraps to 350, with roll 0.
  const struct {
    Vector3 euler, expected;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -45}, {0, 0, 315}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      {{45, 400, -400}, {45, 40, 320}},
      {{100, 0, 0}, {80, 180, 180}},  // pitch past 90 flips yaw and roll
      {{180, 0, 0}, {0, 180, 180}},
      {{-100, 10, 20}, {280, 190, 200}},
      {{89, 30, 40}, {89, 30, 40}},
      {{-89, 30, 40}, {271, 30, 40}},
      // Gimbal lock: roll folds into yaw (y - z looking down at +90, y + z at -90).
      {{90, 30, 40}, {90, 350, 0}},
      {{-90, 30, 40}, {270, 70, 0}},
      {{270, 0, 0}, {270, 0, 0}},
      {{90, 0, 0}, {90, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Euler" + Str(c.euler));
    const Vector3 e = Quaternion::Euler(c.euler).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      // Compare on the circle so 359.9999 and 0 count as close.
      EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f)
          << "component " << i << " of " << Str(e);
    }
  }
}

TEST(Quaternion, EulerAnglesAreInZeroTo360) {
  Rng rng(4);
  // Inputs where wrapping is delicate. Floats just below 360 are about 3e-5 apart, so adding 360
  // to -1e-6 rounds to exactly 360, which is outside the range. The half turns have w = 0, and the
  // all-zero quaternion is no rotation at all but must still yield angles in range.
  std::vector<Quaternion> qs = {
      Quaternion::identity(),
      Quaternion(0, 0, 0, -1),
      Quaternion::Euler(0, -1e-6f, 0),
      Quaternion::Euler(-1e-6f, -1e-6f, -1e-6f),
      Quaternion::Euler(0, 0, -0.0001f),
      Quaternion::Euler(0, 359.99999f, 0),
      Quaternion::Euler(90, -1e-5f, 0),
      Quaternion::Euler(-90, 0, -1e-5f),
      Quaternion(0, 1, 0, 0),
      Quaternion(1, 0, 0, 0),
      Quaternion(0, 0, 1, 0),
      Quaternion(0, 0, 0, 0),
  };
  for (int i = 0; i < 500; ++i) qs.push_back(rng.Rotation());
  for (const Quaternion& q : qs) {
    const Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      // A NaN fails this comparison as well as the next, so the pair also proves that the angles
      // are numbers.
      EXPECT_GE(e[i], 0.0f) << Str(q) << " -> " << Str(e);
      EXPECT_LT(e[i], 360.0f) << Str(q) << " -> " << Str(e);
      // Negative zero passes the >= 0 test above, so the sign bit has to be checked separately.
      EXPECT_FALSE(std::signbit(e[i])) << Str(q) << " -> " << Str(e);
    }
    // Pitch covers only half the circle: looking down is 0 to 90 and looking up is 270 to just
    // under 360. Anything between would be the flipped form of the same rotation.
    const bool pitchInRange = e.x <= 90.0f || e.x >= 270.0f;
    EXPECT_TRUE(pitchInRange) << Str(e);
  }
}

TEST(Quaternion, EulerRoundTripReproducesRotationIncludingNearGimbalLock) {
  Rng rng(5);
  std::vector<Vector3> table;
  // Clusters around 90, -90 and 270, where reading angles back switches between the general and
  // the locked case. The steps shrink to 0.0001 degrees to catch a jump at that switch. Each pitch
  // is paired with eight random yaw and roll values.
  const float pitches[] = {0,   45,       -45,     89,     89.9f,    89.99f,   89.999f, 89.9999f,
                           90,  90.0001f, 90.001f, 90.01f, 90.1f,    91,       -89.9f,  -89.999f,
                           -90, -90.001f, -90.1f,  270,    270.001f, 269.999f, 180,     -180};
  for (float p : pitches) {
    for (int i = 0; i < 8; ++i)
      table.push_back({p, rng.Uniform(-360, 360), rng.Uniform(-360, 360)});
  }
  for (int i = 0; i < 300; ++i)
    table.push_back({rng.Uniform(-360, 360), rng.Uniform(-360, 360), rng.Uniform(-360, 360)});
  for (const Vector3& angles : table) {
    SCOPED_TRACE("Euler" + Str(angles));
    const Quaternion q = Quaternion::Euler(angles);
    const Vector3 e = q.eulerAngles();
    // Compares rotations instead of angles, since near the poles yaw and roll can trade against
    // each other: {90, 30, 40} and {90, 350, 0} are the same rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-4f)) << "eulerAngles " << Str(e);
    // And the angles turn vectors the same way.
    EXPECT_TRUE(Near(Quaternion::Euler(e) * Vector3::forward(), q * Vector3::forward(), 2e-6f));
    // Forward and up together fix the whole orientation, so right needs no check of its own.
    EXPECT_TRUE(Near(Quaternion::Euler(e) * Vector3::up(), q * Vector3::up(), 2e-6f));
  }
}

TEST(Quaternion, EulerAnglesRoundTripAwayFromGimbalLock) {
  Rng rng(6);
  for (int i = 0; i < 300; ++i) {
    // With pitch held to 85 degrees either way the triple is unique up to full turns, so the
    // angles themselves can be compared.
    const Vector3 angles{rng.Uniform(-85, 85), rng.Uniform(0, 360), rng.Uniform(0, 360)};
    SCOPED_TRACE("Euler" + Str(angles));
    const Vector3 e = Quaternion::Euler(angles).eulerAngles();
    // DeltaAngle compares on the circle: a pitch of -30 comes back as 330 and the difference is
    // still 0.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(Mathf::DeltaAngle(e[k], angles[k]), 0.0f, 5e-4f);
  }
}

TEST(Quaternion, SetEulerAnglesAndToAngleAxis) {
  Quaternion q;
  q.set_eulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::right(), 1e-6f));

  const struct {
    float angle;
    Vector3 axis;
  } cases[] = {{90, Vector3::up()},
               {30, {1, 2, 3}},
               {179, Vector3::forward()},
               {0.01f, Vector3::right()},
               {-90, Vector3::up()}};
  for (const auto& c : cases) {
    // Starts at a value that no expected result has, so an output left unwritten would show up.
    float angle = -1;
    Vector3 axis;
    Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
    SCOPED_TRACE(std::to_string(c.angle) + " about " + Str(c.axis));
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);
    // This holds for every row, whichever of the equivalent angle and axis pairs comes back.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(angle, axis),
                             Quaternion::AngleAxis(c.angle, c.axis), 1e-3f));
    // A turn of -90 about up may be reported as 90 about down, so angle and axis are compared one
    // by one only for positive input. The axis comes back with unit length, which is why the
    // expected one is normalized.
    if (c.angle > 0) {
      EXPECT_NEAR(angle, c.angle, 1e-3f);
      EXPECT_TRUE(Near(axis, c.axis.normalized(), 1e-5f));
    }
  }
  float angle = -1;
  Vector3 axis;
  // The identity has no axis of its own. Callers still get a unit vector, and the convention is
  // right with an angle of exactly 0.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(Near(axis, Vector3::right(), 0));
}

// --- LookRotation / FromToRotation
// -----------------------------------------------------------------

TEST(Quaternion, LookRotationKnownCases) {
  // The middle rows tie directions to Euler signs: {1, 0, 1} is halfway from forward to right, so
  // yaw 45, and {0, -1, 1} looks down, so pitch +45. When up is parallel to forward their cross
  // product vanishes and gives no right axis, and the result is then defined by forward alone.
  const struct {
    Vector3 forward, up;
    Quaternion expected;
  } cases[] = {
      {Vector3::forward(), Vector3::up(), Quaternion::identity()},
      {Vector3::right(), Vector3::up(), Quaternion::Euler(0, 90, 0)},
      {Vector3::left(), Vector3::up(), Quaternion::Euler(0, -90, 0)},
      {Vector3::back(), Vector3::up(), Quaternion::Euler(0, 180, 0)},
      {Vector3::down(), Vector3::forward(), Quaternion::Euler(90, 0, 0)},
      {Vector3::up(), Vector3::back(), Quaternion::Euler(-90, 0, 0)},
      {Vector3::forward(), Vector3::left(), Quaternion::Euler(0, 0, 90)},
      {{0, 0, 7}, {0, 3, 0}, Quaternion::identity()},  // lengths do not matter
      {{1, 0, 1}, Vector3::up(), Quaternion::Euler(0, 45, 0)},
      {{0, -1, 1}, Vector3::up(), Quaternion::Euler(45, 0, 0)},
      // up parallel to forward: shortest turn from Z.
      {Vector3::down(), Vector3::up(), Quaternion::Euler(90, 0, 0)},
      {Vector3::up(), Vector3::up(), Quaternion::Euler(-90, 0, 0)},
      {Vector3::forward(), Vector3::zero(), Quaternion::identity()},
      {Vector3::forward(), {1e-8f, 0, 1}, Quaternion::identity()},  // parallel within noise
      // Zero forward gives identity.
      {Vector3::zero(), Vector3::up(), Quaternion::identity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("LookRotation(" + Str(c.forward) + ", " + Str(c.up) + ")");
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected, 1e-3f));
  }
  // Leaving out the second argument gives the same result as passing up.
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0), 1e-3f));
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpInPlane) {
  Rng rng(7);
  for (int i = 0; i < 200; ++i) {
    // Scaled to lengths from 0.1 to 10, because only the direction of forward may matter.
    const Vector3 forward = rng.Direction() * rng.Uniform(0.1f, 10);
    const Vector3 up = i % 4 == 0 ? Vector3::up() : rng.Direction();
    // Within one degree of parallel, the right axis comes from a tiny cross product and is
    // dominated by rounding, so the tight tolerances below would not hold.
    if (Vector3::Angle(forward, up) < 1 || Vector3::Angle(forward, up) > 179) continue;
    SCOPED_TRACE("LookRotation(" + Str(forward) + ", " + Str(up) + ")");
    const Quaternion q = Quaternion::LookRotation(forward, up);
    EXPECT_NEAR(q.magnitude(), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * Vector3::forward(), forward.normalized(), 1e-5f));
    const Vector3 newUp = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(newUp, forward.normalized()), 0.0f, 1e-5f);
    // Two opposite vectors are perpendicular to forward and in the plane. The positive dot product
    // selects the one on the side of the requested up.
    EXPECT_GT(Vector3::Dot(newUp, up), 0.0f);
    // The new up lies in the plane of forward and up: the right axis is perpendicular to up.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), up.normalized()), 0.0f, 1e-5f);
    // Right = Cross(up, forward) in this left-handed frame.
    EXPECT_TRUE(Near(q * Vector3::right(), Vector3::Cross(newUp, q * Vector3::forward()), 1e-5f));
  }
}

TEST(Quaternion, LookRotationOfARotatedFrameGivesTheRotation) {
  Rng rng(8);
  for (int i = 0; i < 200; ++i) {
    const Quaternion q = rng.Rotation();
    // The rotated up is already perpendicular to the rotated forward, so nothing has to be
    // adjusted and the full rotation, roll included, must come back.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(q * Vector3::forward(), q * Vector3::up()), q,
                             1e-3f));
  }
}

TEST(Quaternion, FromToRotationTurnsFromIntoTo) {
  Rng rng(9);
  std::vector<std::pair<Vector3, Vector3>> pairs = {
      {Vector3::forward(), Vector3::right()},
      {Vector3::up(), {0, 0, 5}},
      {{1, 2, 3}, {1, 2, 3}},
      {{1, 2, 3}, {2, 4, 6}},
      {Vector3::forward(), {0.001f, 0, -1}},  // nearly opposite
      {Vector3::forward(), {0, 1e-4f, 1}},    // nearly equal
  };
  for (int i = 0; i < 200; ++i)
    pairs.push_back(
        {rng.Direction() * rng.Uniform(0.1f, 5), rng.Direction() * rng.Uniform(0.1f, 5)});
  for (const auto& [from, to] : pairs) {
    SCOPED_TRACE("FromToRotation(" + Str(from) + ", " + Str(to) + ")");
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_NEAR(q.magnitude(), 1.0f, 1e-5f);
    // A rotation cannot change length, so both vectors are normalized before they are compared.
    EXPECT_TRUE(Near(q * from.normalized(), to.normalized(), 2e-5f));
    // The shortest arc: it turns by exactly the angle between the two.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 2e-3f);
    // The axis is perpendicular to both: a vector along Cross(from, to) stays put.
    const Vector3 axis = Vector3::Cross(from, to);
    // For nearly parallel or opposite pairs the cross product is close to zero, and normalizing it
    // would yield noise instead of an axis.
    if (axis.magnitude() > 1e-3f) {
      EXPECT_TRUE(Near(q * axis.normalized(), axis.normalized(), 1e-5f));
    }
  }
}

// For opposite vectors every perpendicular axis gives a valid half turn, so the choice is a
// convention. Only forward to back has its axis fixed here; the other pairs just have to arrive.
TEST(Quaternion, FromToRotationOppositeDirections) {
  const Quaternion turn = Quaternion::FromToRotation(Vector3::forward(), Vector3::back());
  EXPECT_TRUE(Near(turn * Vector3::forward(), Vector3::back(), 1e-6f));
  EXPECT_TRUE(Near(turn * Vector3::up(), Vector3::up(), 1e-6f));  // turns about Y
  const Quaternion flip = Quaternion::FromToRotation(Vector3::up(), Vector3::down());
  EXPECT_TRUE(Near(flip * Vector3::up(), Vector3::down(), 1e-6f));
  const Vector3 v{1, 2, 3};
  EXPECT_TRUE(Near(Quaternion::FromToRotation(v, -v) * v, -v, 1e-5f));
  // A zero vector has no direction to turn from, and the result must be exactly the identity.
  EXPECT_TRUE(
      SameRotation(Quaternion::FromToRotation(Vector3::zero(), v), Quaternion::identity(), 0));
}

// --- Algebra ------------------------------------------------------------------------------------

TEST(Quaternion, InverseUndoesRotation) {
  Rng rng(10);
  for (int i = 0; i < 100; ++i) {
    const Quaternion q = rng.Rotation();
    const Vector3 v{rng.Uniform(-10, 10), rng.Uniform(-10, 10), rng.Uniform(-10, 10)};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-4f));
    // Checked on both sides, since quaternion products do not commute in general.
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity(), 1e-3f));
  }
  // Inverse of a product reverses the order.
  const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 60);
  // The product applies b first and then a, so undoing it starts with a, which therefore stands on
  // the right.
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(a * b),
                           Quaternion::Inverse(b) * Quaternion::Inverse(a), 1e-3f));
}

TEST(Quaternion, AngleBetweenRotations) {
  // The angle between rotations is the shorter way round, from 0 to 180 and without sign: 181
  // becomes 360 - 181 = 179, 270 becomes 90 and -30 becomes 30.
  const struct {
    float angle, expected;
  } cases[] = {{0, 0},     {0.01f, 0.01f}, {0.5f, 0.5f}, {1, 1},    {45, 45}, {90, 90},
               {179, 179}, {180, 180},     {181, 179},   {270, 90}, {359, 1}, {-30, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    const Quaternion q = Quaternion::AngleAxis(c.angle, {1, 2, 3});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), c.expected, 1e-3f);
    const Quaternion base = Quaternion::Euler(20, 30, 40);
    // Putting the same rotation on the left or the right of both operands leaves the angle between
    // them unchanged.
    EXPECT_NEAR(Quaternion::Angle(base, base * q), c.expected, 2e-3f);
    EXPECT_NEAR(Quaternion::Angle(q * base, base), c.expected, 2e-3f);
  }
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  // Exact comparison: rounding in the product of q with itself may not leak out as a tiny angle.
  EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
}

TEST(Quaternion, ApproximateEqualityAndNegation) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  const Quaternion neg{-q.x, -q.y, -q.z, -q.w};
  EXPECT_TRUE(q == neg);  // the same rotation
  // Equality has a tolerance: a difference of 0.01 degrees in roll still counts as equal, while
  // the full degree in the next line must not.
  EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));
  EXPECT_TRUE(q != Quaternion::Euler(10, 20, 31));
  EXPECT_TRUE(Quaternion::identity() == Quaternion(0, 0, 0, 1));
  EXPECT_FALSE(Quaternion::identity() != Quaternion(0, 0, 0, 1));
}

TEST(Quaternion, NormalizeScalesToUnitOrGivesIdentity) {
  // The length is 5, since 9 + 16 = 25, so the unit form is (0, 0.6, 0, 0.8). The property, the
  // in-place method and the static function must agree on it.
  const Quaternion q{0, 3, 0, 4};
  EXPECT_NEAR(q.normalized().magnitude(), 1.0f, 1e-6f);
  EXPECT_NEAR(q.normalized().y, 0.6f, 1e-6f);
  Quaternion p = q;
  p.Normalize();
  EXPECT_NEAR(p.w, 0.8f, 1e-6f);
  EXPECT_NEAR(Quaternion::Normalize(q).w, 0.8f, 1e-6f);
  // Too short to carry a reliable direction. Scaling it up would give z = 1, a half turn about
  // forward, so the identity is returned instead.
  const Quaternion tiny = Quaternion(0, 0, 1e-7f, 0).normalized();
  EXPECT_EQ(tiny.w, 1.0f);
  EXPECT_EQ(tiny.z, 0.0f);
}

// --- Interpolation ------------------------------------------------------------------------------

TEST(Quaternion, SlerpMovesAtConstantAngularSpeed) {
  Rng rng(11);
  for (int i = 0; i < 50; ++i) {
    const Quaternion a = rng.Rotation(), b = rng.Rotation();
    const float total = Quaternion::Angle(a, b);
    // Each sample has to split the total angle in proportion. For a total of 100 and t = 0.25 it
    // lies 25 from a and 75 from b, and since the two add up to the total, it is on the shortest
    // arc.
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
      const Quaternion s = Quaternion::Slerp(a, b, t);
      EXPECT_NEAR(s.magnitude(), 1.0f, 1e-5f);
      EXPECT_NEAR(Quaternion::Angle(a, s), t * total, 2e-3f);
      EXPECT_NEAR(Quaternion::Angle(s, b), (1 - t) * total, 2e-3f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1), a, 1e-3f));  // clamped
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b, 1e-3f));
  }
}

TEST(Quaternion, SlerpKnownValuesAndShorterArc) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_TRUE(
      SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up()), 1e-3f));
  // Outside 0..1 the same speed carries on: 2 * 90 = 180 degrees, and in the next check -0.5 * 90
  // = -45.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2),
                           Quaternion::AngleAxis(180, Vector3::up()), 1e-3f));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, -0.5f),
                           Quaternion::AngleAxis(-45, Vector3::up()), 1e-3f));
  // The negated end quaternion is the same rotation; the path must still be the short one.
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f),
                           Quaternion::AngleAxis(45, Vector3::up()), 1e-3f));
  // 350 degrees about up is 10 the other way: halfway is -5.
  const Quaternion c = Quaternion::AngleAxis(350, Vector3::up());
  EXPECT_TRUE(
      SameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::AngleAxis(-5, Vector3::up()), 1e-3f));
  // Tiny angles interpolate smoothly.
  const Quaternion d = Quaternion::AngleAxis(0.001f, Vector3::up());
  // The textbook formula divides by the sine of the angle, which is almost zero here. The
  // tolerance is narrow enough that returning either end, 0 or 0.001, would fail.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, d, 0.5f)), 0.0005f, 1e-4f);
}

TEST(Quaternion, LerpIsNormalizedAndShort) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
  // The midpoint of the straight line between the two has length cos(22.5) = 0.924, so the unit
  // length checked next comes from normalizing. By symmetry halfway is also where Lerp and Slerp
  // agree.
  const Quaternion half = Quaternion::Lerp(a, b, 0.5f);
  EXPECT_NEAR(half.magnitude(), 1.0f, 1e-6f);
  EXPECT_TRUE(SameRotation(half, Quaternion::AngleAxis(45, Vector3::up()), 1e-3f));  // symmetric
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f),
                           Quaternion::AngleAxis(45, Vector3::up()), 1e-3f));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5), b, 1e-3f));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -5), a, 1e-3f));
  // At 1.5 the straight line leads to about 124 degrees, not the 135 of constant speed, so just
  // the length is checked.
  EXPECT_NEAR(Quaternion::LerpUnclamped(a, b, 1.5f).magnitude(), 1.0f, 1e-6f);
}

TEST(Quaternion, RotateTowardsStepsByMaxDegrees) {
  const Quaternion from = Quaternion::Euler(0, 0, 0);
  const Quaternion to = Quaternion::Euler(0, 100, 0);
  Quaternion q = from;
  int steps = 0;
  float previous = Quaternion::Angle(q, to);
  // The comparison has a tolerance, so the loop ends once q is close enough to the target. The
  // limit of 100 keeps a rotation that never arrives from hanging the test.
  while (q != to && steps < 100) {
    q = Quaternion::RotateTowards(q, to, 15);
    const float remaining = Quaternion::Angle(q, to);
    // Every call must close the gap by 15 degrees or by whatever is left: 100, 85, 70, 55, 40, 25,
    // 10, 0.
    EXPECT_NEAR(previous - remaining, Mathf::Min(15.0f, previous), 2e-3f);
    previous = remaining;
    ++steps;
  }
  EXPECT_EQ(steps, 7);  // 6 full steps of 15 and a last one of 10
  EXPECT_TRUE(SameRotation(q, to, 1e-3f));
  // Already at the target, so nothing may change, not even by rounding.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to, 0));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 1000), to, 1e-3f));  // no overshoot
  EXPECT_TRUE(
      SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0), 1e-3f));
  // Takes the short way round: from 0 to 350 is 10 degrees the negative way.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, Quaternion::Euler(0, 350, 0), 5),
                           Quaternion::Euler(0, -5, 0), 1e-3f));
}

}  // namespace
