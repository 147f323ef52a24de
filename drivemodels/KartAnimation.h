#pragma once
// The kart model's wheel animation: each of the four wheel meshes follows its wheel collider's
// pose every frame. Disabled on its own while the car flies.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

class KartAnimation : public engine::Behaviour {
 public:
  struct Wheel {
    engine::Ref<engine::Transform> wheelTransform;
    engine::Ref<engine::WheelCollider> wheelCollider;
  };

  Wheel frontLeftWheel;
  Wheel frontRightWheel;
  Wheel rearLeftWheel;
  Wheel rearRightWheel;

  void LateUpdate() override;
};
