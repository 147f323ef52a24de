/*
 * Copies each wheel collider's pose to its mesh after the frame's updates, adding the steering
 * angle to the front pair.
 */
#include "drivemodels/KartAnimation.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

void KartAnimation::LateUpdate() {
  const KartDriveModel* model = kartController.Get();
  const float steer = model ? model->input().turn * maxSteeringAngle : 0.0f;
  for (const Wheel* wheel : {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel}) {
    engine::Transform* mesh = wheel->wheelTransform.Get();
    engine::WheelCollider* collider = wheel->wheelCollider.Get();
    if (!mesh || !collider) continue;
    engine::Vector3 position;
    engine::Quaternion rotation;
    collider->GetWorldPose(position, rotation);
    const bool front = wheel == &frontLeftWheel || wheel == &frontRightWheel;
    if (front && steer != 0.0f) {
      // Multiplying on the left turns the finished pose about the collider's up axis in world
      // space, on top of any steering already in that pose.
      rotation = engine::Quaternion::AngleAxis(steer, collider->transform()->up()) * rotation;
    }
    mesh->set_position(position);
    mesh->set_rotation(rotation);
  }
}
