/*
 * Casts one small sphere per wheel each physics step and writes the outcome back into that wheel's
 * hit, flag and last-collider fields. TryFillWheels sets the four wheels and the down-pointing
 * object, and FixedUpdate reads them. A wheel that is unset, or a missing down object, leaves its
 * probe reading as not hit.
 */
#include "gameplay/vehicles/Car_GroundedCheck.h"

#include <array>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "gameplay/vehicles/CarParts.h"

void Car_GroundedCheck::TryFillWheels() {
  struct Slot {
    std::string_view name;
    engine::Ref<engine::WheelCollider>& wheel;
  };
  Slot slots[] = {{"FrontLeftWheel", _wheelColFL},
                  {"FrontRightWheel", _wheelColFR},
                  {"RearLeftWheel", _wheelColBL},
                  {"RearRightWheel", _wheelColBR}};
  const auto wheels = car_parts::ActiveComponents<engine::WheelCollider>(*gameObject());
  for (Slot& slot : slots) {
    for (engine::WheelCollider* wheel : wheels) {
      if (wheel->gameObject()->name() == slot.name) {
        // The first wheel with the name wins; a slot without a match keeps the reference it had.
        slot.wheel = wheel;
        break;
      }
    }
  }
  engine::GameObject* down = engine::GameObject::Create("DownLocalDirection", transform());
  down->transform()->set_localPosition(engine::Vector3::zero());
  // A quarter turn about X lays the child's forward axis along the car's down axis, which is why
  // FixedUpdate casts along forward().
  down->transform()->set_localEulerAngles(engine::Vector3(90, 0, 0));
  _objDownDirection = down;
}

// The four probes are cast together: one gathering of what they may reach serves them all.
void Car_GroundedCheck::FixedUpdate() {
  struct Slot {
    engine::WheelCollider* wheel;
    engine::RaycastHit& hit;
    engine::Ref<engine::Collider>& lastHit;
    bool& hits;
  };
  Slot slots[] = {{_wheelColFL.Get(), _raycastHitFL, _colRayCastFLHited, bRaycastFLHited},
                  {_wheelColFR.Get(), _raycastHitFR, _colRayCastFRHited, bRaycastFRHited},
                  {_wheelColBL.Get(), _raycastHitBL, _colRayCastBLHited, bRaycastBLHited},
                  {_wheelColBR.Get(), _raycastHitBR, _colRayCastBRHited, bRaycastBRHited}};
  engine::GameObject* down = _objDownDirection.Get();
  std::array<engine::SphereCastQuery, 4> casts;
  std::array<engine::RaycastHit, 4> hits;
  std::array<size_t, 4> slotOf{};
  size_t count = 0;
  for (size_t i = 0; i < 4; ++i) {
    // Only the flag is cleared, so after a miss the hit and the collider still describe the last
    // contact.
    slots[i].hits = false;
    engine::WheelCollider* wheel = slots[i].wheel;
    if (!wheel || !down) continue;
    // The cast length grows with the wheel: radius 0.4 plus the default offset 0.7 gives 1.1 from
    // the wheel's centre.
    casts[count] = {wheel->transform()->position(), kProbeRadius, down->transform()->forward(),
                    wheel->radius() + _fOffsetRaycast};
    // Casts are packed without gaps, so this maps them back: with the first wheel unset, cast 0
    // belongs to slot 1.
    slotOf[count++] = i;
  }
  if (count == 0) return;
  engine::Physics::SphereCasts({casts.data(), count}, {hits.data(), count}, _layerMaskGround);
  for (size_t k = 0; k < count; ++k) {
    Slot& slot = slots[slotOf[k]];
    if (!hits[k].collider) continue;
    slot.hits = true;
    slot.hit = hits[k];
    if (slot.lastHit.Get() != hits[k].collider) slot.lastHit = hits[k].collider;
  }
}
