#pragma once
// A death trigger: the player's car entering it dies (PlayerDeadSignal, then OnPlayerDie). Each
// box then ignores the player for 0.1 s of real time, so one plunge raises one death even while
// the game's time scale is 0.

#include "engine/core/Component.h"
#include "gameplay/vehicles/PlayerTag.h"

namespace engine {
class Collider;
}  // namespace engine

namespace Gameplay::InGameHelper {

class RespawnBox : public engine::Behaviour {
 public:
  static constexpr float kDeathDebounceSeconds = 0.1f;

  // A death was raised by this box within the last 0.1 s.
  bool deathFlag() const { return _bDeathFlag; }

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool _bDeathFlag = false;
};

}  // namespace Gameplay::InGameHelper
