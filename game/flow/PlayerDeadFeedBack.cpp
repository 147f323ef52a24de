/*
 * Ties the player's death to a vibration: it listens from Start until OnDestroy, and each signal
 * passes kDeadVibration, 100 milliseconds, to the vibration manager, which decides whether the
 * device vibrates.
 */
#include "game/flow/PlayerDeadFeedBack.h"

#include "game/flow/VibrationManager.h"
#include "util/EventRegister.h"

namespace Gameplay::PLayer {

using Scripts::Event::PlayerDeadSignal;

void PlayerDeadFeedBack::Start() {
  Kovrin::EventSystem::EventRegister::DrelEventStartListening<PlayerDeadSignal>(this);
}

void PlayerDeadFeedBack::OnDestroy() {
  Kovrin::EventSystem::EventRegister::DrelEventStopListening<PlayerDeadSignal>(this);
}

void PlayerDeadFeedBack::OnDrelEvent(PlayerDeadSignal /*eventType*/) {
  Manager::VibrationManager::Instance()->Vibrating(kDeadVibration);
}

}  // namespace Gameplay::PLayer
