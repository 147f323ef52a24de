#include "game/flow/GM_Flow.h"

void GM_Flow::set_eGMState(EGMState value) { _eGMStateValue = value; }

void GM_Flow::TryShowUIWhenLevelCompleted() {}

void GM_Flow::TryShowAOAStart() {}
