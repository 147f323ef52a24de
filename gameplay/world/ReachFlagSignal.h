#pragma once
// Published on the typed signal bus when the player's car takes a flag.

#include "util/DrelEventManager.h"

namespace Scripts::Event {

struct ReachFlagSignal {
  static void TriggerEvent() {
    Kovrin::EventSystem::DrelEventManager::TriggerEvent(ReachFlagSignal{});
  }
};

}  // namespace Scripts::Event
