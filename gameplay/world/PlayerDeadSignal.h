#pragma once
// Published on the typed signal bus when the player dies (before the hub's OnPlayerDie).

#include "util/DrelEventManager.h"

namespace Scripts::Event {

struct PlayerDeadSignal {
  static void TriggerEvent() {
    Kovrin::EventSystem::DrelEventManager::TriggerEvent(PlayerDeadSignal{});
  }
};

}  // namespace Scripts::Event
