#pragma once
// VirtualCamera: a follow camera. It does not render; it says where the real camera should be.
// The camera brain (CameraBrain) moves its camera to the live virtual camera every LateUpdate.
//
// Exactly one virtual camera is live at a time: among the enabled ones on active objects, the
// one with the highest Priority, and on equal priorities the one enabled most recently. With none
// enabled, none is live and the brain leaves its camera where it is.
//
// The pose: with a Follow target, position = target position + followOffset turned by the
// target's rotation (so the offset is in the target's frame, without its scale); without one,
// the virtual camera's own position. With a LookAt target, the rotation looks at it, world up
// kept up; without one (or with the target at the camera's very position) it keeps its own
// rotation. The virtual camera's transform takes that pose. A shake of noiseAmplitude units,
// a smooth deterministic wobble on game time, moves only the camera that renders.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct CameraState {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60.0f;
};

class VirtualCamera final : public Behaviour {
 public:
  // Authored values.
  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  Vector3 followOffset{0.0f, 0.0f, -10.0f};
  int Priority = 10;
  float fieldOfView = 60.0f;
  float noiseAmplitude = 0.0f;  // units; 0 is still
  float noiseFrequency = 1.0f;  // wobbles per second, roughly

  // The live virtual camera, or null.
  static VirtualCamera* Live();
  bool IsLive() const { return Live() == this; }

  // Where the camera goes now; moves this object to the pose (without the shake).
  CameraState UpdateState();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 Shake(const Quaternion& rotation) const;
};

}  // namespace engine
