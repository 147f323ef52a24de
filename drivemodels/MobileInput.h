#pragma once
// The kart model's touch input source: the game's touch adapter writes the three fields and the
// model reads them back as its input record every physics step. Authored with the Mobile type.

#include "drivemodels/KartInputSource.h"

class MobileInput : public KartInputSource {
 public:
  MobileInput() { eInputType = EInputType::Mobile; }

  bool _bAccelerate = false;
  bool _bBrakeValue = false;
  float _fTurnInput = 0.0f;

  bool bBrake() const { return _bBrakeValue; }
  // Logs every write, so a stuck brake shows in the log.
  void set_bBrake(bool value);

  KartInput GenerateInput() override;
};
