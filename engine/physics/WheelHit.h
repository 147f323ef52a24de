#pragma once
// Where a grounded wheel touches the ground (WheelCollider::GetGroundHit).

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct WheelHit {
  Vector3 point;        // the contact point on the ground
  Vector3 normal;       // the ground's unit normal there
  Vector3 forwardDir;   // the wheel's rolling direction along the ground (steering included)
  Vector3 sidewaysDir;  // the wheel's sideways direction along the ground (to its right)
  float force = 0.0f;   // the suspension force pressing the wheel on the ground, newtons
  Collider* collider = nullptr;
};

}  // namespace engine
