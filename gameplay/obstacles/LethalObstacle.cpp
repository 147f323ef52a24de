/*
 * Filters trigger entries by the player tag and passes the entering collider on to the death
 * report.
 */
#include "gameplay/obstacles/LethalObstacle.h"

#include "engine/physics/Collider.h"
#include "gameplay/vehicles/PlayerTag.h"
#include "gameplay/world/PlayerDeath.h"

namespace k3stor {

void LethalObstacle::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag(kPlayerTag)) return;
  Gameplay::InGameHelper::ReportPlayerDeath(other);
}

}  // namespace k3stor
