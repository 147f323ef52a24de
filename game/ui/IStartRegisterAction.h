#pragma once
// A part of the in-game screen that needs a start-up call from the screen when the screen first
// shows (the booster buttons register their stock listeners there).

class IStartRegisterAction {
 public:
  virtual ~IStartRegisterAction() = default;
  virtual void StartRegister() = 0;
};
