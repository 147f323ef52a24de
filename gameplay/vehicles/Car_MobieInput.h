#pragma once
// Base of the touch-input adapters: turns held direction buttons (OnInputHoldingChange) into
// calls on a drive model. The base ignores every input, so it also serves as a car without one.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/GameEnums.h"

class Car_MobieInput : public engine::Behaviour {
 public:
  // Input lock after a death, used by the adapters.
  bool _bDeathFlag = false;

  void Awake() override {}
  void Start() override;
  void OnDestroy() override;

  virtual void OnPlayerDie() {}
  virtual void OnDirUp(bool /*holding*/) {}
  virtual engine::Routine IEOnDirUpHold();
  virtual void OnDirDown(bool /*holding*/) {}
  virtual engine::Routine IEOnDirDownHold();
  virtual void OnDirLeft(bool /*holding*/) {}
  virtual void OnDirRight(bool /*holding*/) {}

  // The single listener on OnInputHoldingChange.
  void OnInputHolding(EDirection dir, bool holding);

 private:
  bool _subscribed = false;
};
