/*
 * Turns pointer presses on a touch area into held-direction events on the game manager's hub.
 * Awake attaches the pointer listeners and Start the world-state listener; OnDestroy detaches
 * both. A press raises holding true, while a pointer release and a completed level both go through
 * Release, which raises false.
 */
#include "game/ui/UIElement_BtnMoveDirection.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/flow/GM_Sound.h"

using Gameplay::Elements::Gate::EWorldState;

namespace {

using PointerHandler = UIInputController::PointerEvent::Handler;
using StateHandler = engine::Event<EWorldState>::Handler;

// Without a hub the change is dropped silently; the caller's _bIsHolding is already updated by
// then.
void RaiseHolding(EDirection direction, bool holding) {
  if (GM_Action* actions = GM::Instant()->actions.Get()) {
    actions->OnInputHoldingChange.Invoke(direction, holding);
  }
}

}  // namespace

void UIElement_BtnMoveDirection::ON_POINTER_DOWN(const engine::PointerEventData& /*data*/) {
  _bIsHolding = true;
  RaiseHolding(_eDirection, true);
  if (_eDirection == EDirection::Down) LOGIC_SOUND_ON_POINTER_DOWN_DIRECTION_DOWN();
}

void UIElement_BtnMoveDirection::ON_POINTER_UP(const engine::PointerEventData& /*data*/) {
  Release();
}

void UIElement_BtnMoveDirection::OnWorldStateChange(EWorldState state) {
  // A finger may still be down when the level ends, so the hold is ended here without waiting for
  // the pointer.
  if (state == EWorldState::Completed) Release();
}

// Does not check _bIsHolding, so false can be raised twice for one press: once on completion, and
// again when the finger lifts. Listeners must accept a repeated false.
void UIElement_BtnMoveDirection::Release() {
  _bIsHolding = false;
  RaiseHolding(_eDirection, false);
}

void UIElement_BtnMoveDirection::LOGIC_SOUND_ON_POINTER_DOWN_DIRECTION_UP() {}

void UIElement_BtnMoveDirection::LOGIC_SOUND_ON_POINTER_DOWN_DIRECTION_DOWN() {
  if (GM_Sound* sound = GM::Instant()->sound.Get()) {
    sound->PlaySound(EAudioSound::SFX_BrakeSqueal, false);
  }
}

void UIElement_BtnMoveDirection::LOGIC_SOUND_ON_POINTER_UP_DIRECTION_UP() {}

void UIElement_BtnMoveDirection::LOGIC_SOUND_ON_POINTER_UP_DIRECTION_DOWN() {}

// ---- lifecycle

void UIElement_BtnMoveDirection::Awake() {
  UIInputController* input = _inputController.Get();
  if (!input) {
    engine::Debug::LogError("UIElement_BtnMoveDirection -> Awake -> no touch area on " +
                            gameObject()->name());
    return;
  }
  input->ON_POINTER_DOWN += PointerHandler::Of<&UIElement_BtnMoveDirection::ON_POINTER_DOWN>(this);
  input->ON_POINTER_UP += PointerHandler::Of<&UIElement_BtnMoveDirection::ON_POINTER_UP>(this);
}

void UIElement_BtnMoveDirection::Start() {
  GM_Action* actions = GM::Instant()->actions.Get();
  // Without the hub _bSubscribed stays false, and OnDestroy then skips the hub part.
  if (!actions) {
    engine::Debug::LogError("UIElement_BtnMoveDirection -> Start -> the game manager has no hub");
    return;
  }
  actions->OnWorldStateChange +=
      StateHandler::Of<&UIElement_BtnMoveDirection::OnWorldStateChange>(this);
  _bSubscribed = true;
}

void UIElement_BtnMoveDirection::OnDestroy() {
  if (UIInputController* input = _inputController.Get()) {
    input->ON_POINTER_DOWN -=
        PointerHandler::Of<&UIElement_BtnMoveDirection::ON_POINTER_DOWN>(this);
    input->ON_POINTER_UP -= PointerHandler::Of<&UIElement_BtnMoveDirection::ON_POINTER_UP>(this);
  }
  if (!_bSubscribed) return;
  // The hub may be gone before this button during teardown; then there is nothing left to detach
  // from.
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->OnWorldStateChange -=
      StateHandler::Of<&UIElement_BtnMoveDirection::OnWorldStateChange>(this);
}
