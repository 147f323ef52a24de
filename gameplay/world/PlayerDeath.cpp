#include "gameplay/world/PlayerDeath.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/world/PlayerDeadSignal.h"

namespace Gameplay::InGameHelper {

void ReportPlayerDeath(engine::Collider* other) {
  // The death's listeners may remove the car; what the log line names is read first.
  const std::string otherName = other->gameObject()->name();
  const engine::InstanceId otherId = other->GetInstanceID();
  Scripts::Event::PlayerDeadSignal::TriggerEvent();
  // One listener's failure must not keep the car's respawn or the others from running.
  GM::Instant()->actions->OnPlayerDie.InvokeLogged();
  engine::Debug::Log(engine::Format("RespawnBox -> other : {0} / {1}", otherName, otherId));
}

}  // namespace Gameplay::InGameHelper
