// The sample camera rig: a main camera the engine finds, one virtual camera per body offset
// wired into GM_Camera, and the speed effect hidden until nitro runs.

#include <gtest/gtest.h>

#include <iterator>

#include "content/camera/CameraRigContent.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "tests/game/camera/CameraFixture.h"
#include "tests/support/MathAssertions.h"

namespace {

// Instantiates the authored rig template and checks it first at rest, then following a car. Build
// returns the GM_Camera on the rig's root, or null when the template or the root is missing, so
// each test asserts on the result before using it. The base fixture supplies the manager and hub
// that GM_Camera subscribes to. Its MakeCamera is not called, so the cameras and the effect come
// from the rig alone.
class CameraRig : public kart::testing::CameraTest {
 protected:
  GM_Camera* Build() {
    const engine::Template* rig = engine::Templates::Find(content::kCameraRigTemplate);
    if (!rig) return nullptr;
    engine::GameObject* root = engine::Instantiate(*rig);
    return root ? root->GetComponent<GM_Camera>() : nullptr;
  }
};

TEST_F(CameraRig, IsWiredWithEveryCameraOffAndTheEffectHidden) {
  GM_Camera* camera = Build();
  ASSERT_NE(camera, nullptr);
  // The base SetUp cleared the log after creating the manager, so a line found here comes from
  // building the rig.
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(camera->_arrVirtualCamera.size(), std::size(content::kCameraBodyFollowOffsets));
  for (size_t i = 0; i < camera->_arrVirtualCamera.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(camera->_arrVirtualCamera[i]);
    EXPECT_FALSE(camera->_arrVirtualCamera[i]->gameObject()->activeSelf());
    // The tolerance is zero because the offsets are carried over, not computed.
    kart::testing::ExpectNear(camera->_arrVirtualCamera[i]->followOffset,
                              content::kCameraBodyFollowOffsets[i], 0.0f);
  }
  // A virtual camera that is off cannot be live, so with the whole set off there is none.
  EXPECT_EQ(engine::VirtualCamera::Live(), nullptr);
  ASSERT_TRUE(camera->cameraCurrent);
  EXPECT_EQ(engine::Camera::main(), camera->cameraCurrent.Get());
  EXPECT_NE(camera->cameraCurrent->gameObject()->GetComponent<engine::CameraBrain>(), nullptr);
  ASSERT_TRUE(camera->objSpeedEffect);
  EXPECT_FALSE(camera->objSpeedEffect->activeSelf());
  EXPECT_EQ(hub->OnNosStateChange.Count(), 1u);
}

TEST_F(CameraRig, TheChosenOffsetPlacesTheMainCameraAndNitroShowsTheEffect) {
  GM_Camera* camera = Build();
  ASSERT_NE(camera, nullptr);
  engine::GameObject* car = engine::GameObject::Create("Car");
  // The car stands away from the origin, so a camera placed at the bare offset would fail the
  // position check.
  car->transform()->set_position({0.0f, 1.0f, 50.0f});
  camera->FollowCar(car->transform());
  for (int index = 0; index < static_cast<int>(std::size(content::kCameraBodyFollowOffsets));
       ++index) {
    SCOPED_TRACE(index);
    camera->SwitchBodyFollowOffset(index);
    // Switching only chooses the virtual camera. The main camera moves during the step, and one
    // step must bring it all the way to the new offset.
    engine::Runner::Step();
    kart::testing::ExpectNear(
        camera->cameraCurrent->transform()->position(),
        car->transform()->position() + content::kCameraBodyFollowOffsets[index], 1e-4f);
  }
  // Raised through the hub, which also proves the rig's subscription works.
  hub->OnNosStateChange.Invoke(ENosState::Full, ENosState::Running);
  EXPECT_TRUE(camera->objSpeedEffect->activeInHierarchy());
}

}  // namespace
