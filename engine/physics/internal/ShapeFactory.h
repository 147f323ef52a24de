#pragma once
// Builds the Bullet shape of a collider, sized for a given lossy scale. Internal.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

class ShapeFactory {
 public:
  struct Result {
    std::unique_ptr<btCollisionShape> shape;  // null when the collider has nothing to collide
    std::unique_ptr<btStridingMeshInterface> mesh;
    Vector3 offset = Vector3::zero();  // the shape's centre in the collider's frame, scaled
  };

  // `asHull` builds a concave mesh collider as its convex hull (for bodies that move).
  static Result Create(const Collider& collider, const Vector3& scale, bool asHull);
};

}  // namespace engine
