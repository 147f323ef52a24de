#pragma once
// The game manager's flow part: the app state and the chores around a game session.

#include "engine/core/Component.h"
#include "game/data/GameEnums.h"

class GM_Flow : public engine::Behaviour {
 public:
  EGMState eGMState() const { return _eGMStateValue; }
  void set_eGMState(EGMState value);

  // Opens the popup that follows a completed level.
  void TryShowUIWhenLevelCompleted();
  // The app-open ad at start.
  void TryShowAOAStart();

 private:
  EGMState _eGMStateValue = EGMState::Loading;
};
