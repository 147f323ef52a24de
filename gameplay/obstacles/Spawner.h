#pragma once
// A timed spawner: after `spawnDelay` seconds of game time it builds, every `spawnInterval`
// seconds, the next template at its matching point, as a child of its own object. It never
// destroys what it built. The two lists are parallel: template i spawns at point i; lists that
// are empty or of different lengths are refused when it starts.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace k3stor {

class Spawner : public engine::Behaviour {
 public:
  static constexpr const char* kBadSetUp = "Object to spawn or spawn points are not set correctly.";

  std::vector<const engine::Template*> objectToSpawns;
  std::vector<engine::Transform*> spawnPoints;
  float spawnInterval = 5.0f;
  float spawnDelay = 0.0f;
  int currentSpawnIndex = 0;

  void Start() override;

 private:
  engine::Routine SpawnAfterDelay();
  void SpawnOnce();
};

}  // namespace k3stor
