// The sample follow-camera rig: main camera, virtual follow cameras and the speed effect, wired
// into a GM_Camera on the root.

#include "content/camera/CameraRigContent.h"

#include <string>
#include <vector>

#include "content/ContentParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/flow/GM_Camera.h"

namespace content {
namespace {

// The returned camera is used twice by BuildCameraRig: as the parent of the speed effect and as
// GM_Camera's current camera.
engine::Camera* BuildMainCamera(engine::GameObject& root) {
  engine::GameObject* main = engine::GameObject::Create("Main Camera", root.transform());
  main->set_tag(std::string(engine::Camera::kMainCameraTag));
  engine::Camera* camera = main->AddComponent<engine::Camera>();
  main->AddComponent<engine::CameraBrain>();
  return camera;
}

// The index only makes the object's name unique, such as VirtualCamera_0; the offset is what sets
// one camera apart from another. The returned pointer refers to a component on an object that is
// already inactive, so whoever picks this camera has to activate its object.
engine::VirtualCamera* BuildVirtualCamera(engine::GameObject& root, int index,
                                          const engine::Vector3& offset) {
  engine::GameObject* object =
      engine::GameObject::Create("VirtualCamera_" + std::to_string(index), root.transform());
  engine::VirtualCamera* virtualCamera = object->AddComponent<engine::VirtualCamera>(
      [&](engine::VirtualCamera& v) { v.followOffset = offset; });
  // Cameras stay off until a car chooses one.
  object->SetActive(false);
  return virtualCamera;
}

engine::GameObject* BuildSpeedEffect(engine::Camera& mainCamera) {
  engine::GameObject* effect = engine::GameObject::Create("SpeedEffect", mainCamera.transform());
  // Placed in the camera's local space, two units along its z axis, so the effect follows each
  // move and turn of the camera.
  effect->transform()->set_localPosition({0.0f, 0.0f, 2.0f});
  effect->AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& particles) {
    particles.set_loop(true);
    particles.set_playOnAwake(true);
  });
  return effect;
}

// Creates the child objects first and GM_Camera last, because the component's fields are filled
// from the finished parts.
void BuildCameraRig(engine::GameObject& root) {
  engine::Camera* mainCamera = BuildMainCamera(root);
  std::vector<engine::Ref<engine::VirtualCamera>> virtualCameras;
  int index = 0;
  for (const engine::Vector3& offset : kCameraBodyFollowOffsets) {
    // Keeps the order of kCameraBodyFollowOffsets: entry 0 follows at {0, 3, -7} and entry 2 at
    // {0, 5.5, -12}. Cars choose by index, so reordering the offsets changes the view of every
    // car.
    virtualCameras.emplace_back(BuildVirtualCamera(root, index++, offset));
  }
  engine::GameObject* speedEffect = BuildSpeedEffect(*mainCamera);
  root.AddComponent<GM_Camera>([&](GM_Camera& camera) {
    camera._arrVirtualCamera = virtualCameras;
    camera.cameraCurrent = mainCamera;
    camera.objSpeedEffect = speedEffect;
  });
}
}  // namespace

void detail::RegisterCameraRigContent() {
  engine::Templates::Register(kCameraRigTemplate, BuildCameraRig);
}

}  // namespace content
