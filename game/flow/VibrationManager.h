#pragma once
// The one gate to the device's vibrator: a vibration happens only when the player's vibration
// setting is on, and only on a phone.

#include "util/Singleton.h"

namespace Manager {

class VibrationManager : public Plugins::Kovrin::Scripts::Singleton::Singleton<VibrationManager> {
 public:
  // One vibration of `strong` milliseconds.
  void Vibrating(int strong);

  // Initialises the device vibration service.
  void Start() override;
};

}  // namespace Manager
