#pragma once
// The sample kart registered by the content library, and the figures it is built with (tests
// and tuning read them).

#include "engine/math/Vector3.h"

namespace content {

// A light root carrying the body, its solid box and the kart's parts (hub, kart drive model,
// wheel animation, keyboard and touch sources, controller, touch adapter, wings, engine sound),
// with the trigger box, the four sprung wheels and their meshes, the centre of mass, two nozzles,
// the wings and the engine sound sources below it. Its shop record is the catalogue row whose
// objPrefab names this template.
inline constexpr const char* kKartCarTemplate = "Cars/Kart";

inline constexpr float kKartMass = 150.0f;
inline constexpr engine::Vector3 kKartBodyCenter{0.0f, 0.25f, 0.0f};
inline constexpr engine::Vector3 kKartBodySize{1.2f, 0.35f, 1.8f};
inline constexpr float kKartWheelRadius = 0.22f;
inline constexpr float kKartHalfTrack = 0.55f;
inline constexpr float kKartHalfWheelbase = 0.65f;
// The wheels' hubs above the root: a kart set down with its root on the ground (as the game
// places a car on a flag) has its hubs above the ground, so the springs lift it.
inline constexpr float kKartWheelMount = 0.1f;
// Height of the root above flat ground when the kart rests on its springs.
inline constexpr float kKartRideHeight = 0.17f;

}  // namespace content
