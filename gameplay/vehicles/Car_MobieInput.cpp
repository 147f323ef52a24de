/*
 * Listens for held directions and player deaths from Start until OnDestroy, and passes each
 * direction on to its own virtual handler, so a derived adapter overrides just the reactions it
 * needs.
 */
#include "gameplay/vehicles/Car_MobieInput.h"

#include "game/GM.h"
#include "game/GM_Action.h"

namespace {
using HoldHandler = engine::Event<EDirection, bool>::Handler;
using DieHandler = engine::Event<>::Handler;
}  // namespace

void Car_MobieInput::Start() {
  GM_Action& actions = *GM::Instant()->actions;
  actions.OnInputHoldingChange += HoldHandler::Of<&Car_MobieInput::OnInputHolding>(this);
  actions.OnPlayerDie += DieHandler::Of<&Car_MobieInput::OnPlayerDie>(this);
  _subscribed = true;
}

void Car_MobieInput::OnDestroy() {
  // Without a completed Start there is nothing to remove.
  if (!_subscribed) return;
  // At teardown the game manager may already be gone, so it is asked for only if alive.
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->OnInputHoldingChange -= HoldHandler::Of<&Car_MobieInput::OnInputHolding>(this);
  actions->OnPlayerDie -= DieHandler::Of<&Car_MobieInput::OnPlayerDie>(this);
}

// The bare co_return makes this a coroutine that ends without doing anything.
engine::Routine Car_MobieInput::IEOnDirUpHold() { co_return; }
engine::Routine Car_MobieInput::IEOnDirDownHold() { co_return; }

void Car_MobieInput::OnInputHolding(EDirection dir, bool holding) {
  switch (dir) {
    case EDirection::Up:
      OnDirUp(holding);
      return;
    case EDirection::Down:
      OnDirDown(holding);
      return;
    case EDirection::Left:
      OnDirLeft(holding);
      return;
    case EDirection::Right:
      OnDirRight(holding);
      return;
  }
}
