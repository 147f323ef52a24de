#pragma once
// The obstacle world's course pieces: one obstacle of every kind the toolkit has, placed along a
// straight run of flags (z 0..160) under an "Obstacles" object. The racing line (x = 0) stays
// clear of the lethal spikes; what moves crosses or borders it.

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace content {

inline constexpr const char* kWorldObstaclesTemplate = "Worlds/World_Obstacles";
// Its id in the world catalogue.
inline constexpr int kObstacleWorldId = 13;
// What the world's spawner builds, in turn at its two points.
inline constexpr const char* kObstacleRockTemplate = "Obstacles/Rock";
inline constexpr const char* kObstacleBallTemplate = "Obstacles/Ball";

// Where the pieces stand (world positions of their objects).
inline constexpr engine::Vector3 kObstacleCrateAt{0, 0.75f, 26};
inline constexpr engine::Vector3 kObstacleFadingWallAt{-8, 1, 50};
inline constexpr engine::Vector3 kObstacleSpikesAt{-9, 0.5f, 100};

void AddWorldObstacles(engine::GameObject& root);
void RegisterObstacleTemplates();

}  // namespace content
