#pragma once
// The game manager: the one component of the game scene through which every part of the
// game's logic is reached (GM::Instant()->actions, ->sound, ...).

#include <vector>

#include "engine/core/Ref.h"
#include "game/GM_Action.h"
#include "game/data/BoosterStaticData.h"
#include "sdk/Singleton.h"

class GM_Car;
class GM_Camera;
class GM_UI;
class GM_Level;
class GM_ShopItem;
class GM_Sound;
class GM_Flow;
class GM_Flow_UI;
namespace Gameplay::Level {
class LevelGenerator;
}  // namespace Gameplay::Level
class LocalDataLoader;

class GM : public Brix::Singleton<GM> {
 public:
  static constexpr const char* GarageSceneName = "Env_Garage";

  engine::Ref<GM_Action> actions;
  engine::Ref<GM_Car> cars;
  engine::Ref<GM_Camera> camera;
  engine::Ref<GM_UI> ui;
  engine::Ref<GM_Level> level;
  engine::Ref<GM_ShopItem> shopItem;
  engine::Ref<GM_Sound> sound;
  engine::Ref<GM_Flow> flow;
  engine::Ref<GM_Flow_UI> flow_UI;
  engine::Ref<Gameplay::Level::LevelGenerator> levelGenerator;
  engine::Ref<LocalDataLoader> dataLoader;

  // The booster table: one authored row per booster kind.
  std::vector<BoosterStaticData> _arrBoosterStaticData;

  // Registers, then starts loading the garage scene additively (without waiting for it).
  void Awake() override;

  // The hub of the registered game manager when both still exist, else null; never creates a
  // game manager. Listeners check it before unsubscribing (the scene may be going away).
  static GM_Action* ActionsIfAlive();
  // The registered game manager, or null; never creates one.
  static GM* IfAlive() { return _instant.Get(); }
};
