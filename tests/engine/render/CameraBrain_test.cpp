// The brain moves its camera to the live virtual camera each LateUpdate, after the targets moved.

#include "engine/render/CameraBrain.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::CameraBrain;
using engine::Vector3;
using engine::VirtualCamera;
using kart::testing::Near;

// Moves its object one unit along +Z in each of the frame's phases it is told to.
class Mover : public engine::Component {
 public:
  // The step is a whole unit and not scaled by time, so the distance moved equals the number of
  // calls.
  void FixedUpdate() override {
    if (inFixedUpdate) transform()->Translate({0, 0, 1}, engine::Space::World);
  }
  void LateUpdate() override {
    if (inLateUpdate) transform()->Translate({0, 0, 1}, engine::Space::World);
  }
  // Both flags start off, so the car stands still in tests that do not set them.
  bool inFixedUpdate = false;
  bool inLateUpdate = false;
};

class CameraBrainTest : public kart::testing::EngineTest {
 protected:
  // Camera and brain sit on the same object, whose transform the brain drives. No virtual camera
  // is made here, so the brain starts without one until a test calls Rig.
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    camera = go->AddComponent<engine::Camera>();
    brain = go->AddComponent<CameraBrain>();
    car = engine::GameObject::Create("car")->AddComponent<Mover>();
  }
  // Puts the virtual camera on an object of its own, not under the car, so it remains when the car
  // is destroyed. With the car as both follow and look target, the expected camera position is the
  // car's position plus `offset`.
  VirtualCamera* Rig(Vector3 offset, float fov) {
    return engine::GameObject::Create("vcam")->AddComponent<VirtualCamera>([&](VirtualCamera& v) {
      v.Follow = car->transform();
      v.LookAt = car->transform();
      v.followOffset = offset;
      v.fieldOfView = fov;
    });
  }
  Vector3 cameraPosition() const { return camera->transform()->position(); }

  engine::Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  Mover* car = nullptr;
};

TEST_F(CameraBrainTest, TheCameraTracksTheTargetInTheSameFrame) {
  VirtualCamera* vcam = Rig({0, 3, -6}, 50.0f);
  car->inFixedUpdate = true;
  car->inLateUpdate = true;  // runs before the brain, which comes late in the phase
  // One frame of 0.02 runs one fixed step and one LateUpdate, so the car moves two units in all.
  engine::Runner::Step(0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), vcam);
  EXPECT_TRUE(Near(car->transform()->position(), {0, 0, 2}, 1e-5f));
  // Car at z = 2 plus the offset's -6 gives -4. Had the brain run before the car's LateUpdate, z
  // would be -5.
  EXPECT_TRUE(Near(cameraPosition(), {0, 3, -4}, 1e-4f));
  // The view direction is the car minus the camera: (0, 0, 2) - (0, 3, -4) = (0, -3, 6).
  EXPECT_TRUE(Near(camera->transform()->forward(), Vector3{0, -3, 6}.normalized(), 1e-4f));
  EXPECT_EQ(camera->fieldOfView, 50.0f);
}

TEST_F(CameraBrainTest, SwitchingTheLiveCameraCutsToItAtTheNextLateUpdate) {
  std::vector<VirtualCamera*> rig = {Rig({0, 2, -5}, 60.0f), Rig({0, 8, -12}, 70.0f)};
  // The order 1, 0, 1 switches in both directions, so neither creation order nor the last camera
  // made can decide the result.
  for (size_t chosen : {1u, 0u, 1u}) {
    // Turning all of them off first leaves the chosen one as the only candidate. The brain names
    // it at once, but position and field of view follow only with the Step.
    for (VirtualCamera* v : rig) v->gameObject()->SetActive(false);
    rig[chosen]->gameObject()->SetActive(true);
    EXPECT_EQ(brain->ActiveVirtualCamera(), rig[chosen]);
    engine::Runner::Step();
    // The car stays at the origin, so the expected position is the offset itself.
    EXPECT_TRUE(Near(cameraPosition(), rig[chosen]->followOffset, 1e-4f)) << chosen;
    EXPECT_EQ(camera->fieldOfView, rig[chosen]->fieldOfView);
  }
}

TEST_F(CameraBrainTest, WithoutALiveCameraOrTargetTheCameraHoldsItsPose) {
  engine::Runner::Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  // The tolerance is zero because the camera must not have been moved at all.
  EXPECT_TRUE(Near(cameraPosition(), Vector3::zero(), 0.0f));

  Rig({0, 2, -5}, 60.0f);
  car->transform()->set_position({4, 0, 0});
  engine::Runner::Step();
  const Vector3 held = cameraPosition();
  EXPECT_TRUE(Near(held, {4, 2, -5}, 1e-4f));
  engine::Destroy(car->gameObject());
  // Destroy takes effect at the end of a frame, so several frames are needed to run the brain with
  // its target gone.
  engine::Runner::StepFrames(3);
  EXPECT_TRUE(Near(cameraPosition(), held, 1e-5f));

  brain->set_enabled(false);  // a disabled brain moves nothing
  engine::Runner::Step();
  EXPECT_TRUE(Near(cameraPosition(), held, 1e-5f));
}

}  // namespace
