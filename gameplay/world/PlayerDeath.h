#pragma once
// How every lethal trigger reports the player's death: PlayerDeadSignal first, then the hub's
// OnPlayerDie (a failing listener is logged, the rest still hear), then the log line naming the
// collider that entered.

namespace engine {
class Collider;
}  // namespace engine

namespace Gameplay::InGameHelper {

void ReportPlayerDeath(engine::Collider* other);

}  // namespace Gameplay::InGameHelper
