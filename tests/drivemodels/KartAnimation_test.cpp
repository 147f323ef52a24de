// The kart's wheel animation: each wheel mesh takes its collider's pose, and the front ones
// also turn by the model's turn input times the steering angle (none at an angle of 0).

#include "drivemodels/KartAnimation.h"

#include <gtest/gtest.h>

#include <string>

#include "drivemodels/MobileInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace kart::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Builds a kart twice, with a steering angle of 0 and of 20 degrees, runs one step at full turn
// input and compares every wheel mesh with its collider's pose. The turn travels from the mobile
// input through the drive model to the animation, so all three components sit on one root object.
class KartAnimationTest : public EngineTest {};

TEST_F(KartAnimationTest, MeshesFollowTheirWheelsAndTheFrontOnesSteer) {
  for (const float angle : {0.0f, 20.0f}) {
    SCOPED_TRACE(angle);
    ResetEngine();
    GameObject* root = GameObject::Create("Kart");
    // A kinematic body does not fall, so the wheels stay where they were placed.
    root->AddComponent<engine::Rigidbody>([](engine::Rigidbody& rb) { rb.set_isKinematic(true); });
    auto* mobile = root->AddComponent<MobileInput>();
    auto* model = root->AddComponent<KartDriveModel>();
    KartAnimation::Wheel wheels[4];
    for (int i = 0; i < 4; ++i) {
      GameObject* wheel = GameObject::Create("Wheel" + std::to_string(i), root->transform());
      // Even indices are left and the first two are front: wheel 2 lands at (-0.5, 0, -0.6), the
      // rear left.
      wheel->transform()->set_localPosition({i % 2 ? 0.5f : -0.5f, 0, i < 2 ? 0.6f : -0.6f});
      wheels[i] = {GameObject::Create("Mesh", root->transform())->transform(),
                   wheel->AddComponent<engine::WheelCollider>()};
    }
    auto* animation = root->AddComponent<KartAnimation>([&](KartAnimation& a) {
      a.maxSteeringAngle = angle;
      a.kartController = model;
      a.frontLeftWheel = wheels[0];
      a.frontRightWheel = wheels[1];
      a.rearLeftWheel = wheels[2];
      a.rearRightWheel = wheels[3];
    });
    mobile->_fTurnInput = 1.0f;

    engine::Runner::Step(0.02f);

    // Without this input the front wheels would have nothing to turn by, and the comparison at 20
    // degrees would fail for the wrong reason.
    ASSERT_FLOAT_EQ(model->input().turn, 1.0f);
    for (int i = 0; i < 4; ++i) {
      Vector3 position;
      Quaternion rotation;
      wheels[i].wheelCollider->GetWorldPose(position, rotation);
      const float turn = i < 2 ? angle : 0.0f;
      EXPECT_TRUE(Near(wheels[i].wheelTransform->position(), position, 1e-5f)) << i;
      const Vector3 forward = wheels[i].wheelTransform->forward();
      // The steering turn multiplies from the left, so it is applied about the up axis after the
      // collider's own rotation.
      const Vector3 expected =
          Quaternion::AngleAxis(turn, Vector3::up()) * (rotation * Vector3::forward());
      EXPECT_TRUE(Near(forward, expected, 1e-4f)) << i;
    }
    EXPECT_TRUE(animation->enabled());
  }
}

}  // namespace
}  // namespace kart::testing
