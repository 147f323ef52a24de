#pragma once
// The opener of the world-select popup, a development tool. Outside a development build it
// hides its own object when created and its press opens nothing; in a development build its
// label reads "Map {0}" with the current world's id after every new world.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate

class UIElement_OpenSelectLevel : public engine::Behaviour {
 public:
  // ---- authored

  engine::Ref<engine::Button> _btn;
  engine::Ref<engine::Text> _tmpMapLevel;

  void OnNewWorldLoaded(Gameplay::Elements::Gate::WorldManager* world);
  void OnClickBtn();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool _bSubscribed = false;
};
