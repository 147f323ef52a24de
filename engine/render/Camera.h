#pragma once
// Camera: a headless camera's lens settings. Its pose is its object's transform. The main
// camera is the first enabled camera tagged "MainCamera", in the order the cameras were enabled.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Camera final : public Behaviour {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  // Authored values (their usual defaults).
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float aspect = 16.0f / 9.0f;    // width over height

  // The main camera, or null when no enabled camera on an active object carries the tag.
  static Camera* main();
  // Every enabled camera on an active object, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
