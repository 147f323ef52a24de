#pragma once
// The level label: "LEVEL {0}" with the player's level number, written when it starts and on
// every new world.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate

class UIElement_Level : public engine::Behaviour {
 public:
  // ---- authored

  engine::Ref<engine::Text> _tmpLevel;

  void OnNewWorldLoaded(Gameplay::Elements::Gate::WorldManager* world);
  void UpdateText();

  void Start() override;
  void OnDestroy() override;

 private:
  bool _bSubscribed = false;
};
