#pragma once
// One point where two colliders touch, as seen from one of them.

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct ContactPoint {
  Vector3 point;            // world position, midway between the two surfaces
  Vector3 normal;           // unit normal pointing from the other collider towards this one
  float separation = 0.0f;  // distance between the surfaces; negative while they overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
