/*
 * Hands back whatever the three fields hold at the call; they persist until written again.
 */
#include "drivemodels/MobileInput.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

void MobileInput::set_bBrake(bool value) {
  engine::Debug::Log(engine::Format("MobileInput -> bBrake -> set : {0}", value));
  _bBrakeValue = value;
}

KartInput MobileInput::GenerateInput() { return {_bAccelerate, _bBrakeValue, _fTurnInput}; }
