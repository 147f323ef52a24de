#pragma once
// The kart model's wheel animation: each of the four wheel meshes follows its wheel collider's
// pose every frame; the front ones also turn with the kart controller's steering input. Disabled
// on its own while the car flies.

#include "drivemodels/KartDriveModel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

// The animation's tunables as one plain record.
struct KartAnimationSettings {
  // Degrees the front wheel meshes turn at full turn input (0: they keep their colliders' pose).
  float maxSteeringAngle = 0.0f;
};

class KartAnimation : public engine::Behaviour, public KartAnimationSettings {
 public:
  using Settings = KartAnimationSettings;

  struct Wheel {
    engine::Ref<engine::Transform> wheelTransform;
    engine::Ref<engine::WheelCollider> wheelCollider;
  };

  Wheel frontLeftWheel;
  Wheel frontRightWheel;
  Wheel rearLeftWheel;
  Wheel rearRightWheel;
  // The model whose steering input the front wheels show.
  engine::Ref<KartDriveModel> kartController;

  const Settings& settings() const { return *this; }
  void set_settings(const Settings& value) { static_cast<Settings&>(*this) = value; }

  void LateUpdate() override;
};
