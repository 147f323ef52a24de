#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Cameras join when enabled and leave when disabled, so destroying or deactivating one (which
// disables it first) takes it out; an engine reset destroys them all.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*>* const cameras = new std::vector<Camera*>();
  return *cameras;
}

}  // namespace

Camera* Camera::main() {
  for (Camera* camera : Enabled()) {
    if (camera->CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
