/*
 * Builds, reads and interpolates rotations, doing the trigonometry in double and storing floats.
 * Construction from directions goes through FromBasis or FromToD, which finish in MakeUnit unless
 * a degenerate input has already given identity. Euler and AngleAxis return their products
 * directly, so their length is 1 only up to float rounding. The clamped interpolators limit t and
 * hand over to the unclamped ones, while RotateTowards converts an angle limit into a t for
 * SlerpUnclamped. No state is kept between calls.
 */
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Work is done in double where it buys accuracy for free (trig and near-singular cases); the
// results are stored as float.
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

struct D3 {
  double x, y, z;
};

D3 ToD(const Vector3& v) { return {v.x, v.y, v.z}; }
double DotD(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 CrossD(const D3& a, const D3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double LengthD(const D3& v) { return std::sqrt(DotD(v, v)); }
D3 ScaleD(const D3& v, double s) { return {v.x * s, v.y * s, v.z * s}; }

// Normalizes before narrowing to float, so callers may pass any common scale of the four
// components. Exactly zero input has no direction and becomes identity.
Quaternion MakeUnit(double x, double y, double z, double w) {
  const double n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n == 0.0) return Quaternion::identity();
  return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
          static_cast<float>(w / n)};
}

// Quaternion of the rotation whose matrix has columns r (X), u (Y) and f (Z): orthonormal.
Quaternion FromBasis(const D3& r, const D3& u, const D3& f) {
  // m[row][col]: column 0 = r, column 1 = u, column 2 = f.
  const double m00 = r.x, m10 = r.y, m20 = r.z;
  const double m01 = u.x, m11 = u.y, m21 = u.z;
  const double m02 = f.x, m12 = f.y, m22 = f.z;
  const double trace = m00 + m11 + m22;
  // The trace equals 4w^2 - 1, so this branch means |w| > 0.5 and s = 4|w| is a well-sized
  // divisor. The identity matrix has trace 3, giving s = 4 and w = 1.
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    return MakeUnit((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s);
  }
  // With w small, the largest diagonal element marks the largest of x, y and z, and dividing by
  // four times that component avoids a near-zero divisor. A half turn about X has diagonal (1, -1,
  // -1), so s = 4 and x = 1.
  if (m00 >= m11 && m00 >= m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    return MakeUnit(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
  }
  if (m11 >= m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    return MakeUnit((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s);
  }
  const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
  return MakeUnit((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s);
}

Quaternion FromToD(D3 from, D3 to) {
  const double lf = LengthD(from), lt = LengthD(to);
  if (lf < 1e-20 || lt < 1e-20) return Quaternion::identity();
  from = ScaleD(from, 1.0 / lf);
  to = ScaleD(to, 1.0 / lt);
  const double d = DotD(from, to);
  // Near 180 degrees both the cross product and 1 + d vanish, so the half-angle form below would
  // have no axis to normalize.
  if (d < -1.0 + 1e-14) {
    // Opposite: half a turn about an axis perpendicular to `from`, preferably the world up.
    D3 axis = {0.0, 1.0, 0.0};
    // Subtracts the part of up that lies along the unit vector `from`. For from = (0, 0, 1) the
    // axis stays (0, 1, 0), giving the quaternion (0, 1, 0, 0).
    axis = {axis.x - from.x * from.y, axis.y - from.y * from.y, axis.z - from.z * from.y};
    // The squared length left is 1 - from.y^2, so a tiny value means `from` is almost vertical.
    // The X axis is then projected instead, which cannot also be parallel to it.
    if (DotD(axis, axis) < 1e-6) {
      axis = {1.0 - from.x * from.x, -from.y * from.x, -from.z * from.x};
    }
    const double la = LengthD(axis);
    return MakeUnit(axis.x / la, axis.y / la, axis.z / la, 0.0);
  }
  // Half-angle form: (from x to, 1 + from.to) normalized.
  const D3 c = CrossD(from, to);
  // The cross product has length sin(a) and 1 + d is 1 + cos(a), whose ratio is tan(a/2). At 90
  // degrees both are 1, and normalizing gives 0.7071 each.
  return MakeUnit(c.x, c.y, c.z, 1.0 + d);
}

// Wraps degrees into [0, 360) as float (a value that rounds to 360 becomes 0; -0 becomes 0).
float WrapDegrees(double degrees) {
  // fmod keeps the sign of its dividend: -30 stays -30 and is lifted to 330 by the next step,
  // while 725 becomes 5.
  double a = std::fmod(degrees, 360.0);
  if (a < 0.0) a += 360.0;
  float f = static_cast<float>(a);
  if (f >= 360.0f || f == 0.0f) f = 0.0f;
  return f;
}

}  // namespace

// Expands the product of three single-axis quaternions built from half angles. Euler(0, 90, 0)
// leaves only sy and cy, giving (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::Euler(float x, float y, float z) {
  const double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz
  return {static_cast<float>(cy * sx * cz + sy * cx * sz),
          static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz),
          static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
  const double qx = x, qy = y, qz = z, qw = w;
  const double n = qx * qx + qy * qy + qz * qz + qw * qw;
  if (n == 0.0) return Vector3::zero();
  const double s = 2.0 / n;  // matrix of q/|q|, exactly orthogonal up to rounding
  // Rotation matrix elements needed (row, col), with R = Ry * Rx * Rz:
  //   m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x), m10 = cos(x)sin(z), m11 = cos(x)cos(z)
  const double m00 = 1.0 - s * (qy * qy + qz * qz);
  const double m02 = s * (qx * qz + qy * qw);
  const double m10 = s * (qx * qy + qz * qw);
  const double m11 = 1.0 - s * (qx * qx + qz * qz);
  const double m12 = s * (qy * qz - qx * qw);
  const double m20 = s * (qx * qz - qy * qw);
  const double m22 = 1.0 - s * (qx * qx + qy * qy);

  // The root is never negative, which confines the pitch to -90..90 before wrapping; a pitch of
  // -30 is returned as 330.
  const double cosX = std::sqrt(m10 * m10 + m11 * m11);
  const double ex = std::atan2(-m12, cosX);
  double ey, ez;
  if (cosX > 1e-6) {
    // Both arguments carry the same positive factor cos(x), which cancels in the quotient. That is
    // why this branch needs cosX clearly above zero.
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: yaw and roll turn about the same axis; put it all in yaw. The error of this
    // split is of order cosX^2.
    ez = 0.0;
    // With Z set to 0 the matrix is Ry * Rx, where m00 = cos(y) and m20 = -sin(y), so yaw can
    // still be read.
    ey = std::atan2(-m20, m00);
  }
  return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const D3 a = ToD(axis);
  const double len = LengthD(a);
  if (len < 1e-20) return identity();
  const double half = angle * kDeg2Rad * 0.5;
  // Dividing by len here normalizes the axis and applies the sine in one factor.
  const double s = std::sin(half) / len;
  return {static_cast<float>(a.x * s), static_cast<float>(a.y * s), static_cast<float>(a.z * s),
          static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const double vx = x, vy = y, vz = z;
  const double vlen = std::sqrt(vx * vx + vy * vy + vz * vz);
  // Only the ratio of vlen to w matters, so the quaternion need not be unit length. A negative w
  // gives more than 180: (0, 0.7071, 0, -0.7071) reads as 270 degrees.
  angle = static_cast<float>(2.0 * std::atan2(vlen, static_cast<double>(w)) * kRad2Deg);
  if (vlen == 0.0) {
    axis = Vector3::right();
    angle = 0.0f;
    return;
  }
  axis = {static_cast<float>(vx / vlen), static_cast<float>(vy / vlen),
          static_cast<float>(vz / vlen)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  D3 f = ToD(forward);
  const double lf = LengthD(f);
  if (lf < 1e-20) return identity();
  f = ScaleD(f, 1.0 / lf);
  D3 up = ToD(upwards);
  const double lu = LengthD(up);
  D3 r = {0.0, 0.0, 0.0};
  double lr = 0.0;
  if (lu >= 1e-20) {
    // With both inputs at unit length, lr is the sine of the angle between them, so the parallel
    // test below does not depend on how long `upwards` is.
    r = CrossD(ScaleD(up, 1.0 / lu), f);
    lr = LengthD(r);
  }
  // A zero `upwards` also lands here, because lr is still 0.
  if (lr < 1e-6) return FromToD({0.0, 0.0, 1.0}, f);
  r = ScaleD(r, 1.0 / lr);
  // f and r are perpendicular unit vectors, so u needs no normalizing. The order of both cross
  // products matters: swapping one would mirror the basis, and FromBasis expects a pure rotation.
  const D3 u = CrossD(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  return FromToD(ToD(from), ToD(to));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // Relative rotation conj(a) * b; its angle is 2 atan2(|xyz|, |w|), accurate for small angles.
  const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
  const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  const double rx = aw * bx - ax * bw - ay * bz + az * by;
  const double ry = aw * by - ay * bw - az * bx + ax * bz;
  const double rz = aw * bz - az * bw - ax * by + ay * bx;
  const double rw = aw * bw + ax * bx + ay * by + az * bz;
  const double v = std::sqrt(rx * rx + ry * ry + rz * rz);
  // Taking |rw| treats q and -q as the same rotation and caps the result at 180. Lengths cancel in
  // atan2, so the inputs are not normalized.
  return static_cast<float>(2.0 * std::atan2(v, std::fabs(rw)) * kRad2Deg);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
  const double na = std::sqrt(ax * ax + ay * ay + az * az + aw * aw);
  const double nb = std::sqrt(bx * bx + by * by + bz * bz + bw * bw);
  if (na == 0.0 || nb == 0.0) return identity();
  double dot = (ax * bx + ay * by + az * bz + aw * bw) / (na * nb);
  if (dot < 0.0) {  // the shorter arc
    bx = -bx, by = -by, bz = -bz, bw = -bw;
    dot = -dot;
  }
  double wa, wb;
  // sin(theta) approaches 0 as the inputs align, so below roughly 0.001 radians linear weights
  // replace the sine quotient.
  if (dot > 0.9999995) {
    wa = (1.0 - t) / na;
    wb = t / nb;
  } else {
    const double theta = std::acos(dot);
    const double sinTheta = std::sin(theta);
    // Dividing by na and nb lets non-unit inputs contribute equally. For rotations 90 degrees
    // apart theta is 45 degrees, and t = 0.5 gives both weights 0.3827 / 0.7071 = 0.541.
    wa = std::sin((1.0 - t) * theta) / sinTheta / na;
    wb = std::sin(t * theta) / sinTheta / nb;
  }
  return MakeUnit(ax * wa + bx * wb, ay * wa + by * wb, az * wa + bz * wb, aw * wa + bw * wb);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // q and -q are the same rotation, so negating b when the dot product is negative makes the blend
  // take the shorter way round.
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float ta = 1.0f - t, tb = t * sign;
  return Quaternion{a.x * ta + b.x * tb, a.y * ta + b.y * tb, a.z * ta + b.z * tb,
                    a.w * ta + b.w * tb}
      .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Equal rotations return here, which also keeps the division below from having a zero divisor.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; a limit of 120 is cut to 1 and lands on
  // `to`. A limit of -30 gives t = -1/3, extrapolating away from it.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
