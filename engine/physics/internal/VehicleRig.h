#pragma once
// One car: Bullet's raycast vehicle on a body's btRigidBody, with the body's wheel colliders
// as its wheels (in the order they joined the world). Each fixed step, before the world steps,
// it hands the wheels' values to Bullet in Bullet's terms, lets the vehicle cast and push, and
// writes back what the wheels report. Where Bullet's wheel differs from the engine's:
// - springs are absolute (N/m, N·s/m): Bullet's are per kilogram of the body, so they are
//   divided by the body's mass every step, and Bullet's force cap is raised out of the way;
// - Bullet ignores the brake of a wheel with engine force: a braking wheel's drive is applied
//   here, before the vehicle brakes, so the brake holds against it;
// - Bullet has no wheel spin: it is taken from the ground speed under the wheel, and from the
//   wheel's torques while it is in the air;
// - Bullet treats all ground as fixed: the suspension force also presses dynamic ground down.
// While the body is kinematic (or out of the world) the vehicle is off: no rays, no forces.
// Internal.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "engine/physics/internal/WheelRaycaster.h"

namespace engine {

struct BodyRecord;
class WheelCollider;

class VehicleRig {
 public:
  VehicleRig(btCollisionWorld& world, BodyRecord& body, std::vector<WheelCollider*> wheels);
  ~VehicleRig();
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  BodyRecord* body() const { return body_; }
  const std::vector<WheelCollider*>& wheels() const { return wheels_; }
  // False once a wheel has left the body's hierarchy.
  bool WheelsBelowBody() const;

  // Before the world steps by `dt`.
  void Step(float dt);
  // A wheel's input changed: a sleeping body wakes up.
  void Wake() const;

 private:
  // Per wheel, this step's sizes in world units.
  struct Sizes {
    float radius = 0.0f;
    float distance = 0.0f;  // suspension distance
    float rest = 0.0f;      // rest travel of the spring
  };

  void Configure(float dt);
  void Drive(WheelCollider& wheel, btWheelInfo& info, float radius, float dt);
  void ReadBack(float dt);
  void ReadContact(WheelCollider& wheel, const btWheelInfo& info, const Sizes& sizes,
                   const WheelRaycaster::Ray& ray, float dt);
  void Detach(float dt);
  // Advances the wheel's spin angle and rpm from its spin speed.
  static void Turn(WheelCollider& wheel, float dt);

  BodyRecord* body_;
  std::vector<WheelCollider*> wheels_;
  std::vector<Sizes> sizes_;
  std::vector<WheelRaycaster::Ray> rays_;
  WheelRaycaster raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  bool attached_ = true;
};

}  // namespace engine
