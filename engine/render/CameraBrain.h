#pragma once
// CameraBrain: on the camera that renders (the main camera). Every LateUpdate, after the other
// components' LateUpdate, it moves its object to the live virtual camera's pose and gives the
// Camera on its object that camera's field of view. Switching is a cut: no blending.

#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;

class CameraBrain final : public Behaviour {
 public:
  // Late in the phase, so that targets moved in LateUpdate are followed in the same frame.
  static constexpr int kExecutionOrder = 1000;

  // The virtual camera the brain follows: the live one (VirtualCamera::Live), or null.
  VirtualCamera* ActiveVirtualCamera() const;

  int ExecutionOrder() const override { return kExecutionOrder; }
  void LateUpdate() override;
};

}  // namespace engine
