#include "gameplay/world/RespawnBox.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "gameplay/world/PlayerDeath.h"

namespace Gameplay::InGameHelper {

void RespawnBox::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag(kPlayerTag) || _bDeathFlag) return;
  _bDeathFlag = true;
  // Real time: the debounce ends also while the game is paused by a time scale of 0.
  engine::Tweens::DelayedCall(
      kDeathDebounceSeconds, [this] { _bDeathFlag = false; }, true)
      .SetTarget(this);
  ReportPlayerDeath(other);
}

}  // namespace Gameplay::InGameHelper
