#pragma once
// The sample wheel-collider car registered by the content library, and the figures it is built
// with (tests and tuning read them).

#include "engine/math/Vector3.h"

namespace content {

// A root carrying the body, its solid box and the car's parts (hub, drive model, probes,
// controller, touch input, stats, wings, engine sound), with the trigger box, the four wheels
// under one parent, the two wings and the engine sound sources below it. Its shop record is the
// catalogue row whose objPrefab names this template.
inline constexpr const char* kPrometheusCarTemplate = "Cars/Prometheus";
// The starter car, the first-run record's current car: the same chassis with its own, slower
// shop record.
inline constexpr const char* kStarterCarTemplate = "Cars/Car_0";
// The other cars of the shop: the same chassis again, each with its own shop record.
inline constexpr const char* kShopCarTemplates[] = {"Cars/Car_1", "Cars/Car_2", "Cars/Car_3",
                                                    "Cars/Car_4", "Cars/Car_5", "Cars/Car_6",
                                                    "Cars/Car_7"};

// The root is the car's centre of mass (the controller pins it there); the wheels' hard points
// sit level with it, the body box above them.
inline constexpr float kPrometheusMass = 1300.0f;
inline constexpr engine::Vector3 kPrometheusBodyCenter{0.0f, 0.25f, 0.0f};
inline constexpr engine::Vector3 kPrometheusBodySize{1.8f, 0.6f, 4.0f};
inline constexpr float kPrometheusWheelRadius = 0.4f;
inline constexpr float kPrometheusHalfTrack = 0.8f;
inline constexpr float kPrometheusHalfWheelbase = 1.3f;
// Height of the root above flat ground when the car rests on its springs.
inline constexpr float kPrometheusRideHeight = 0.46f;

}  // namespace content
