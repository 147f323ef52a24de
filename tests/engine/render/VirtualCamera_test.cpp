// Which virtual camera is live, and the pose it gives: follow offset in the target's frame,
// rotation looking at the look-at target, and the shake.

#include "engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::VirtualCamera;
using kart::testing::Near;
using kart::testing::SameRotation;

class VirtualCameraTest : public kart::testing::EngineTest {
 protected:
  VirtualCamera* Make(int priority) {
    return engine::GameObject::Create("vcam")->AddComponent<VirtualCamera>(
        [priority](VirtualCamera& v) { v.Priority = priority; });
  }
};

TEST_F(VirtualCameraTest, LiveIsTheHighestPriorityThenTheMostRecentlyEnabled) {
  EXPECT_EQ(VirtualCamera::Live(), nullptr);
  VirtualCamera* low = Make(5);
  VirtualCamera* a = Make(10);
  VirtualCamera* b = Make(10);
  EXPECT_EQ(VirtualCamera::Live(), b);  // tie: enabled last

  a->set_enabled(false);
  a->set_enabled(true);
  EXPECT_EQ(VirtualCamera::Live(), a);  // enabled again: now the most recent
  EXPECT_TRUE(a->IsLive());
  EXPECT_FALSE(b->IsLive());

  b->Priority = 11;
  EXPECT_EQ(VirtualCamera::Live(), b);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(VirtualCamera::Live(), a);
  a->set_enabled(false);
  EXPECT_EQ(VirtualCamera::Live(), low);
  engine::DestroyImmediate(low->gameObject());
  EXPECT_EQ(VirtualCamera::Live(), nullptr);

  // The game's switch: every camera's object off, then the chosen one on.
  std::vector<VirtualCamera*> rig = {Make(10), Make(10), Make(10)};
  for (int chosen : {2, 0, 1}) {
    for (VirtualCamera* v : rig) v->gameObject()->SetActive(false);
    rig[chosen]->gameObject()->SetActive(true);
    EXPECT_EQ(VirtualCamera::Live(), rig[chosen]) << chosen;
  }
}

TEST_F(VirtualCameraTest, PoseFollowsInTheTargetsFrameAndLooksAtTheTarget) {
  auto* car = engine::GameObject::Create("car")->transform();
  car->SetPositionAndRotation({10, 0, 5}, Quaternion::Euler(0, 90, 0));  // facing +X
  car->set_localScale({3, 3, 3});  // scale does not stretch the offset
  auto* look = engine::GameObject::Create("look")->transform();
  look->set_position({10, 1, 5});
  VirtualCamera* vcam = Make(10);
  vcam->followOffset = {0, 2, -5};
  vcam->fieldOfView = 45.0f;

  vcam->Follow = car;
  vcam->LookAt = look;
  engine::CameraState state = vcam->UpdateState();
  const Vector3 expected{5, 2, 5};  // 5 behind the car along -X, 2 up
  EXPECT_TRUE(Near(state.position, expected, 1e-4f));
  EXPECT_TRUE(
      Near(state.rotation * Vector3::forward(), (look->position() - expected).normalized(), 1e-4f));
  EXPECT_NEAR((state.rotation * Vector3::right()).y, 0.0f, 1e-5f);  // no roll
  EXPECT_EQ(state.fieldOfView, 45.0f);
  // The virtual camera's own object takes the pose.
  EXPECT_TRUE(Near(vcam->transform()->position(), expected, 1e-4f));

  // Without targets (or once they are destroyed) it keeps its own pose.
  engine::DestroyImmediate(car->gameObject());
  vcam->transform()->set_rotation(Quaternion::Euler(10, 20, 0));
  vcam->LookAt = nullptr;
  state = vcam->UpdateState();
  EXPECT_TRUE(Near(state.position, expected, 1e-4f));
  EXPECT_TRUE(SameRotation(state.rotation, Quaternion::Euler(10, 20, 0), 1e-3f));

  // A look-at target at the camera's very position gives no direction: the rotation stays.
  look->set_position(expected);
  vcam->LookAt = look;
  state = vcam->UpdateState();
  EXPECT_TRUE(SameRotation(state.rotation, Quaternion::Euler(10, 20, 0), 1e-3f));
}

TEST_F(VirtualCameraTest, ShakeStaysWithinItsAmplitudeAndRepeatsForTheSameTime) {
  auto* target = engine::GameObject::Create("car")->transform();
  VirtualCamera* still = Make(10);
  still->Follow = target;
  VirtualCamera* shaking = Make(10);
  shaking->Follow = target;
  shaking->noiseAmplitude = 0.5f;
  shaking->noiseFrequency = 3.0f;

  float largest = 0.0f;
  Vector3 previous{};
  int moves = 0;
  for (int frame = 0; frame < 120; ++frame) {
    engine::Runner::Step();
    const Vector3 calm = still->UpdateState().position;
    const Vector3 shaken = shaking->UpdateState().position;
    EXPECT_TRUE(Near(shaking->UpdateState().position, shaken, 0.0f));  // same time, same shake
    EXPECT_TRUE(Near(calm, target->position() + Vector3{0, 0, -10}, 1e-5f));
    const Vector3 offset = shaken - calm;
    largest = std::max(largest, offset.magnitude());
    if ((offset - previous).magnitude() > 1e-4f) ++moves;
    previous = offset;
  }
  EXPECT_LE(largest, 0.5f + 1e-5f);
  EXPECT_GT(largest, 0.1f);
  EXPECT_GT(moves, 100);
}

}  // namespace
