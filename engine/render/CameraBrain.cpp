/*
 * Copies the live virtual camera's pose and field of view onto this object each LateUpdate; with
 * no live one, the object keeps its last pose.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

VirtualCamera* CameraBrain::ActiveVirtualCamera() const { return VirtualCamera::Live(); }

void CameraBrain::LateUpdate() {
  VirtualCamera* live = VirtualCamera::Live();
  if (!live) return;
  const CameraState state = live->UpdateState();
  transform()->SetPositionAndRotation(state.position, state.rotation);
  // Without a Camera on the object, only the pose is applied.
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = state.fieldOfView;
}

}  // namespace engine
