// The main camera: the first enabled camera tagged "MainCamera" on an active object.

#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Camera;

// Make builds a camera on an object of its own and tags it on request, and the tests ask for
// main() after each change of tag, enabled flag, activation or destruction. No frame is stepped,
// so every change must count immediately.
class CameraTest : public kart::testing::EngineTest {
 protected:
  Camera* Make(const char* name, bool tagged) {
    auto* go = engine::GameObject::Create(name);
    if (tagged) go->set_tag(std::string(Camera::kMainCameraTag));
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = Make("ui", false);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* game = Make("game", true);
  Camera* garage = Make("garage", true);
  EXPECT_EQ(Camera::main(), game);
  // The untagged camera is listed, in creation order, though it can never be main.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, game, garage}));

  game->set_enabled(false);
  EXPECT_EQ(Camera::main(), garage);
  garage->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  game->set_enabled(true);
  // The garage object is still inactive, so `game` is the sole candidate whatever its place in the
  // order.
  EXPECT_EQ(Camera::main(), game);

  engine::DestroyImmediate(game->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  // `garage` still exists, but cameras on inactive objects are left out of the list.
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{ui});
}

TEST_F(CameraTest, ACameraAddedToAnInactiveObjectJoinsWhenItIsActivated) {
  auto* go = engine::GameObject::Create("late");
  go->set_tag("MainCamera");
  go->SetActive(false);
  // The field of view is set while the object is inactive and must survive the activation.
  auto* camera = go->AddComponent<Camera>([](Camera& c) { c.fieldOfView = 40.0f; });
  EXPECT_EQ(Camera::main(), nullptr);
  go->SetActive(true);
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_EQ(camera->fieldOfView, 40.0f);
}

}  // namespace
