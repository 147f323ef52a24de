#pragma once
// The one place where engine values cross into Bullet's frame and back.
//
// The engine is left-handed (X right, Y up, Z forward); Bullet is right-handed. Mirroring the Z
// axis maps one onto the other: points and ordinary (polar) vectors become (x, y, -z). Rotations
// are conjugated by the mirror, which for a quaternion gives (-x, -y, z, w). Axial vectors
// (angular velocity, torque) pick up the mirror's determinant as well: (-x, -y, z). Sizes,
// extents, scales and per-axis factors are unsigned magnitudes and pass unchanged. Mirroring
// turns a triangle's winding around, so triangle indices swap two corners.

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class BulletConversion {
 public:
  // Points, directions, velocities, forces.
  static btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, -v.z}; }
  static Vector3 ToEngine(const btVector3& v) { return {v.x(), v.y(), -v.z()}; }

  // Angular velocities and torques.
  static btVector3 AngularToBullet(const Vector3& w) { return {-w.x, -w.y, w.z}; }
  static Vector3 AngularToEngine(const btVector3& w) { return {-w.x(), -w.y(), w.z()}; }

  static btQuaternion ToBullet(const Quaternion& q) { return {-q.x, -q.y, q.z, q.w}; }
  static Quaternion ToEngine(const btQuaternion& q) { return {-q.x(), -q.y(), q.z(), q.w()}; }

  static btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
  }
  static void ToEngine(const btTransform& t, Vector3& position, Quaternion& rotation) {
    position = ToEngine(t.getOrigin());
    rotation = ToEngine(t.getRotation());
  }

  // Half extents, scales and the per-axis factors of frozen axes.
  static btVector3 MagnitudesToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
  static Vector3 MagnitudesToEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

  // An axis-aligned box given by its corners: the mirror swaps the Z bounds.
  static void BoxToEngine(const btVector3& min, const btVector3& max, Vector3& outMin,
                          Vector3& outMax) {
    outMin = {min.x(), min.y(), -max.z()};
    outMax = {max.x(), max.y(), -min.z()};
  }

  // A triangle's corner order after mirroring: same face, seen from the same side.
  static void TriangleToBullet(int& /*i0*/, int& i1, int& i2) {
    const int keep = i1;
    i1 = i2;
    i2 = keep;
  }
};

}  // namespace engine
