#pragma once
// One on-screen direction button: holding it holds its direction for the car. Every press and
// release is told on the hub as OnInputHoldingChange (direction, holding), in every world
// state; a level's completion releases the button. Down also plays the brake squeal.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/data/GameEnums.h"
#include "game/ui/UIInputController.h"
#include "gameplay/world/EWorldState.h"

class UIElement_BtnMoveDirection : public engine::Behaviour {
 public:
  // ---- authored

  EDirection _eDirection = EDirection::Up;
  engine::Ref<UIInputController> _inputController;

  // ---- state

  bool _bIsHolding = false;

  // ---- listeners

  void ON_POINTER_DOWN(const engine::PointerEventData& data);
  void ON_POINTER_UP(const engine::PointerEventData& data);
  // Completed releases the button; the other states change nothing.
  void OnWorldStateChange(Gameplay::Elements::Gate::EWorldState state);

  // Sound hooks of a press and a release; only a press of Down sounds (the brake squeal).
  void LOGIC_SOUND_ON_POINTER_DOWN_DIRECTION_UP();
  void LOGIC_SOUND_ON_POINTER_DOWN_DIRECTION_DOWN();
  void LOGIC_SOUND_ON_POINTER_UP_DIRECTION_UP();
  void LOGIC_SOUND_ON_POINTER_UP_DIRECTION_DOWN();

  // Attaches to the touch area.
  void Awake() override;
  // Listens to the hub.
  void Start() override;
  void OnDestroy() override;

 private:
  void Release();

  bool _bSubscribed = false;
};
