#include "drivemodels/KartAnimation.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

void KartAnimation::LateUpdate() {
  for (const Wheel* wheel : {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel}) {
    engine::Transform* mesh = wheel->wheelTransform.Get();
    engine::WheelCollider* collider = wheel->wheelCollider.Get();
    if (!mesh || !collider) continue;
    engine::Vector3 position;
    engine::Quaternion rotation;
    collider->GetWorldPose(position, rotation);
    mesh->set_position(position);
    mesh->set_rotation(rotation);
  }
}
