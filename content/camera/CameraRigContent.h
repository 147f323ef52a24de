#pragma once
// The sample follow-camera rig registered by the content library.

#include "engine/math/Vector3.h"

namespace content {

// A root carrying GM_Camera (the game manager's `camera` is meant to point at it), a main
// camera tagged "MainCamera" with a CameraBrain, one virtual follow camera per body offset
// (inactive until a car chooses one) and the nitro speed effect in front of the main camera
// (hidden until nitro runs).
inline constexpr const char* kCameraRigTemplate = "Camera/CameraRig";

// The body follow offsets, in the car's frame: close, middle and far. A car's camera index
// picks one of them.
inline constexpr engine::Vector3 kCameraBodyFollowOffsets[] = {
    {0.0f, 3.0f, -7.0f},
    {0.0f, 4.0f, -9.0f},
    {0.0f, 5.5f, -12.0f},
};

}  // namespace content
