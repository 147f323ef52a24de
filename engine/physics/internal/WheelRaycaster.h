#pragma once
// The ground ray of a vehicle's wheels, in place of Bullet's default one: it skips triggers,
// the car's own colliders and layers the collision matrix keeps apart from the wheel's layer,
// and tells which collider each wheel stands on.
//
// Bullet casts a wheel's ray only as far as the spring's rest point, while a wheel touches
// ground anywhere within its suspension distance: the ray is cast the wheel's full length and
// the hit reported as a fraction of Bullet's length (so it may exceed 1). Internal.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <vector>

namespace engine {

struct BodyRecord;
struct ColliderRecord;

class WheelRaycaster final : public btVehicleRaycaster {
 public:
  // One wheel's ray, set up before each vehicle update.
  struct Ray {
    float length = 0.0f;                  // suspension distance plus radius
    float bulletLength = 0.0f;            // rest travel plus radius, what Bullet casts
    int layer = 0;                        // the wheel's layer
    const ColliderRecord* hit = nullptr;  // out: the collider the wheel stands on
  };

  WheelRaycaster(btCollisionWorld& world, const BodyRecord& body, std::vector<Ray>& rays);

  // The vehicle whose wheels cast (they are told apart by their hard points).
  void Bind(const btRaycastVehicle& vehicle) { vehicle_ = &vehicle; }

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  int WheelCasting(const btVector3& from) const;
  template <class Callback>
  void CastGround(const btVector3& from, const btVector3& to, Callback& callback);

  btCollisionWorld& world_;
  const BodyRecord& body_;
  std::vector<Ray>& rays_;
  const btRaycastVehicle* vehicle_ = nullptr;
  std::vector<btCollisionObject*> candidates_;  // reused by every cast
};

}  // namespace engine
