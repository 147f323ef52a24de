#pragma once
// Exact closed-form rays and sphere sweeps against Bullet's box, sphere and capsule shapes, in
// place of Bullet's iterative casts (conservative advancement for sweeps, GJK for rays) where
// the shape allows it. A sphere swept against a shape is a ray against the shape grown by the
// sphere's radius: for a box that is a rounded box (faces pushed out, edges grown into
// cylinders, corners into spheres). Internal.
//
// All values are in Bullet's frame. A cast runs from `from` along the unit `direction` for
// `length`; a hit gives the distance travelled, the shape's outward normal at the touching
// point and that point on the shape's surface. A cast that starts inside (or touching) the
// shape does not hit it.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

struct SweepHit {
  float distance = 0.0f;
  btVector3 normal{0, 1, 0};
  btVector3 point{0, 0, 0};
};

class ShapeSweeps {
 public:
  // Whether `shape` is one the closed forms handle (a box, sphere or capsule).
  static bool Handles(const btCollisionShape& shape);

  // A sphere of `radius` (0: a ray) swept against `shape` placed at `pose`; false on a miss, a
  // start inside, or a shape not handled.
  static bool Sweep(const btVector3& from, const btVector3& direction, float length, float radius,
                    const btCollisionShape& shape, const btTransform& pose, SweepHit& hit);

  // The primitives, in the shape's own frame.
  static bool SweepBox(const btVector3& from, const btVector3& direction, float length,
                       float radius, const btVector3& halfExtents, SweepHit& hit);
  static bool SweepSphere(const btVector3& from, const btVector3& direction, float length,
                          float radius, float sphereRadius, SweepHit& hit);
  // A capsule around the segment from -halfHeight to +halfHeight along `axis` (0, 1 or 2).
  static bool SweepCapsule(const btVector3& from, const btVector3& direction, float length,
                           float radius, int axis, float halfHeight, float capsuleRadius,
                           SweepHit& hit);

  // The closed-form cast against a collision object: its shape, or each child of a compound
  // whose children are all handled. `report(childIndex, hit)` hears each hit (child -1 for a
  // single shape). False when the object needs Bullet's own cast.
  template <class Report>
  static bool SweepObject(const btCollisionObject& object, const btVector3& from,
                          const btVector3& direction, float length, float radius, Report report);

  // The collision objects whose bounds meet the box from `min` to `max` and that `accept`
  // takes, from one broadphase query (`out` is replaced).
  template <class Accept>
  static void Candidates(btCollisionWorld& world, const btVector3& min, const btVector3& max,
                         Accept accept, std::vector<btCollisionObject*>& out);
};

template <class Report>
bool ShapeSweeps::SweepObject(const btCollisionObject& object, const btVector3& from,
                              const btVector3& direction, float length, float radius,
                              Report report) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  SweepHit hit;
  if (Handles(shape)) {
    if (Sweep(from, direction, length, radius, shape, pose, hit)) report(-1, hit);
    return true;
  }
  if (!shape.isCompound()) return false;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  const int children = compound.getNumChildShapes();
  for (int i = 0; i < children; ++i) {
    if (!Handles(*compound.getChildShape(i))) return false;
  }
  for (int i = 0; i < children; ++i) {
    if (Sweep(from, direction, length, radius, *compound.getChildShape(i),
              pose * compound.getChildTransform(i), hit)) {
      report(i, hit);
    }
  }
  return true;
}

template <class Accept>
void ShapeSweeps::Candidates(btCollisionWorld& world, const btVector3& min, const btVector3& max,
                             Accept accept, std::vector<btCollisionObject*>& out) {
  struct Collector final : btBroadphaseAabbCallback {
    Collector(Accept& a, std::vector<btCollisionObject*>& o) : accept(a), found(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
      if (accept(proxy)) found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
    Accept& accept;
    std::vector<btCollisionObject*>& found;
  };
  out.clear();
  Collector collector(accept, out);
  world.getBroadphase()->aabbTest(min, max, collector);
}

}  // namespace engine
