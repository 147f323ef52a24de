#pragma once
// Four ground probes of a wheel-collider car: every physics step a small sphere is cast from each
// wheel down the car's own down axis. The wheel colliders' own contact is not used: it reports
// nothing about what was hit beyond the wheel, and the probes reach a little further.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelCollider.h"

class Car_GroundedCheck : public engine::Behaviour {
 public:
  // Probes run before the parts that read them in the same physics step.
  static constexpr int kExecutionOrder = -50;
  static constexpr float kProbeRadius = 0.2f;

  float _fOffsetRaycast = 0.7f;
  int _layerMaskGround = 0;
  engine::Ref<engine::GameObject> _objDownDirection;

  engine::Ref<engine::WheelCollider> _wheelColFL;
  engine::RaycastHit _raycastHitFL;
  engine::Ref<engine::Collider> _colRayCastFLHited;
  bool bRaycastFLHited = false;

  engine::Ref<engine::WheelCollider> _wheelColFR;
  engine::RaycastHit _raycastHitFR;
  engine::Ref<engine::Collider> _colRayCastFRHited;
  bool bRaycastFRHited = false;

  engine::Ref<engine::WheelCollider> _wheelColBL;
  engine::RaycastHit _raycastHitBL;
  engine::Ref<engine::Collider> _colRayCastBLHited;
  bool bRaycastBLHited = false;

  engine::Ref<engine::WheelCollider> _wheelColBR;
  engine::RaycastHit _raycastHitBR;
  engine::Ref<engine::Collider> _colRayCastBRHited;
  bool bRaycastBRHited = false;

  int ExecutionOrder() const override { return kExecutionOrder; }

  // Authoring-time: picks the four wheels by object name and makes the down-pointing child.
  void TryFillWheels();

  void FixedUpdate() override;
};
