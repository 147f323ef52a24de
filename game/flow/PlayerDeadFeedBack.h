#pragma once
// Vibrates when the player dies: a listener of PlayerDeadSignal on the typed signal bus.

#include "engine/core/Component.h"
#include "gameplay/world/PlayerDeadSignal.h"
#include "util/DrelEventListener.h"

namespace Gameplay::PLayer {

class PlayerDeadFeedBack
    : public engine::Behaviour,
      public Kovrin::EventSystem::DrelEventListener<Scripts::Event::PlayerDeadSignal> {
 public:
  static constexpr int kDeadVibration = 100;

  void OnDrelEvent(Scripts::Event::PlayerDeadSignal eventType) override;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace Gameplay::PLayer
