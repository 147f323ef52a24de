/*
 * Start checks the lists once and launches a routine that calls SpawnOnce forever, with
 * currentSpawnIndex carrying the place in the cycle from one call to the next.
 */
#include "gameplay/obstacles/Spawner.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace k3stor {

void Spawner::Start() {
  if (objectToSpawns.empty() || spawnPoints.size() != objectToSpawns.size()) {
    engine::Debug::LogError(kBadSetUp);
    return;
  }
  StartRoutine(SpawnAfterDelay());
}

engine::Routine Spawner::SpawnAfterDelay() {
  co_await engine::WaitForSeconds(spawnDelay);
  for (;;) {
    SpawnOnce();
    co_await engine::WaitForSeconds(spawnInterval);
  }
}

void Spawner::SpawnOnce() {
  const int count = static_cast<int>(spawnPoints.size());
  const int index = currentSpawnIndex;
  const engine::Transform* point = spawnPoints[index];
  const engine::Template* source = objectToSpawns[index];
  // The index moves on before the null check, so an empty slot costs one interval and the next
  // call tries the slot after it. With three points, index 2 wraps to 0.
  currentSpawnIndex = (index + 1) % count;
  if (!point || !source) {
    engine::Debug::LogError(engine::Format("Spawner {0}: no template or point at index {1}.",
                                           gameObject()->name(), index));
    return;
  }
  engine::GameObject* copy =
      engine::Instantiate(*source, point->position(), point->rotation(), transform());
  if (copy) copy->SetActive(true);
}

}  // namespace k3stor
