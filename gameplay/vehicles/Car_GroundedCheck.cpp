#include "gameplay/vehicles/Car_GroundedCheck.h"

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
        slot.wheel = wheel;
        break;
      }
    }
  }
  engine::GameObject* down = engine::GameObject::Create("DownLocalDirection", transform());
  down->transform()->set_localPosition(engine::Vector3::zero());
  down->transform()->set_localEulerAngles(engine::Vector3(90, 0, 0));
  _objDownDirection = down;
}

void Car_GroundedCheck::FixedUpdate() {
  Probe(_wheelColFL.Get(), _raycastHitFL, _colRayCastFLHited, bRaycastFLHited);
  Probe(_wheelColFR.Get(), _raycastHitFR, _colRayCastFRHited, bRaycastFRHited);
  Probe(_wheelColBL.Get(), _raycastHitBL, _colRayCastBLHited, bRaycastBLHited);
  Probe(_wheelColBR.Get(), _raycastHitBR, _colRayCastBRHited, bRaycastBRHited);
}

void Car_GroundedCheck::Probe(engine::WheelCollider* wheel, engine::RaycastHit& hit,
                              engine::Ref<engine::Collider>& lastHit, bool& hits) const {
  engine::GameObject* down = _objDownDirection.Get();
  if (!wheel || !down) {
    hits = false;
    return;
  }
  hits = engine::Physics::SphereCast(wheel->transform()->position(), kProbeRadius,
                                     down->transform()->forward(), hit,
                                     wheel->radius() + _fOffsetRaycast, _layerMaskGround);
  if (hits && lastHit.Get() != hit.collider) lastHit = hit.collider;
}
