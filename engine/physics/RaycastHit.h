#pragma once
// What a ray or sphere cast found.

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;       // where the ray met the surface (a sphere cast: where the sphere touched)
  Vector3 normal;      // unit surface normal at the hit, facing the caster
  float distance = 0;  // how far the ray (the sphere's centre) travelled
  Collider* collider = nullptr;
  int triangleIndex = -1;  // the triangle hit on a concave mesh collider, else -1

  // The collider's body, if it has one.
  Rigidbody* rigidbody() const;
  // The body's transform, else the collider's.
  Transform* transform() const;
};

}  // namespace engine
