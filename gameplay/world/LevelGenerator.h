#pragma once
// The game scene's world loader. Given a world id it unlocks the world in the saved record if
// needed, removes the world loaded before, makes the new one current in the saved record, loads
// it (a scene loaded additively, or an object template through the addressable loader), applies
// its render settings and announces it: OnNewWorldLoaded on the hub with the world root's
// WorldManager, then the topic "ON_LOAD_NEW_WORLD_DONE". The announcement comes one frame after
// the load completed, while the root is still inactive; the root becomes active right after it.
//
// It holds at most one world. A load asked for while another is still in flight calls the
// earlier one off (a pending object build is released unbuilt; a scene that arrives for a
// superseded load is switched off and unloaded), so one world ends up loaded and announced once.

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "gameplay/world/LevelGeneratorSO.h"
#include "gameplay/world/SettingWorld.h"
#include "util/Singleton.h"

namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate

namespace Gameplay::Level {

class LevelGenerator : public Plugins::Kovrin::Scripts::Singleton::Singleton<LevelGenerator> {
 public:
  using LevelGeneratorSO = SO::LevelGeneratorSO;
  using WorldData = LevelGeneratorSO::WorldData;
  // An entry of the catalogue; keeps the catalogue alive.
  using WorldDataPtr = std::shared_ptr<const WorldData>;
  using WorldManager = Gameplay::Elements::Gate::WorldManager;

  // ---- authored

  // The catalogue; when not set, the asset LevelGeneratorSO::kResourcePath is loaded.
  std::shared_ptr<LevelGeneratorSO> _levelGeneratorSo;

  // ---- state

  // Entry of the world loaded or being loaded; none before the first load.
  WorldDataPtr lastDataWorld;
  // Pre-load hooks: world id to the variant index to load.
  std::map<int, std::function<int(const WorldData&)>> GetIndexLoadWorldLogic;
  // After-load hooks: world id to an action on the world's root.
  std::map<int, std::function<void(engine::GameObject*)>> LogicAfterLoadWordSuccess;
  // Root of the last world loaded as an object.
  engine::Ref<engine::GameObject> lastWorldObject;
  // The last world loaded as a scene.
  engine::Scene lastSceneObject;
  // Render settings to apply after the next load; kept when a world has none.
  std::shared_ptr<SettingWorld> settingWorld;
  // Entry of the current world.
  WorldDataPtr currentWorldData;

  // The loaded world's root component. Between the removal of a world and the announcement of
  // the next it still names the removed one, which then tests false.
  engine::Ref<WorldManager> worldManagerCurrent() const { return _worldManagerValue; }
  void set_worldManagerCurrent(WorldManager* value);
  // A world scene is loaded, or a world object exists.
  bool IsHaveWorld() const;
  // A started load has not completed yet.
  bool isLoadPending() const { return _loadPending; }

  // Loads the world `constWorldId`; `isOpenPopupLoading` is not used.
  void GenerateWorld(int constWorldId, bool isOpenPopupLoading);

  // The normal hooks: variant 0; announce the world.
  int HandlePreLoadingNormalWorld(const WorldData& worldData);
  void HandleAfterLoadWorldNormal(engine::GameObject* worldRoot);

  // The catalogue in use (the authored one, else the default asset).
  const LevelGeneratorSO& levelGeneratorSo();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine IEStart();
  void RemoveOldWorld(const WorldData& oldWorld);
  // The entry has a reference of its load type at `variant`; otherwise logs why not.
  bool CanLoad(const WorldData& worldData, int variant) const;
  void StartLoad(const WorldData& worldData, int variant);
  void OnWorldLoadBySceneComplete(engine::AsyncOperation& operation, int generation);
  void OnWorldLoadedByAddressableComplete(engine::InstantiateOperation& operation, int generation);
  void PrepareWorldAfterLoad(engine::GameObject* worldRoot);
  static engine::Task PrepareWorldAfterLoadTask(engine::Ref<LevelGenerator> self,
                                                engine::Ref<engine::GameObject> worldRoot,
                                                int generation);

  engine::Ref<WorldManager> _worldManagerValue;
  // Counts started loads; a completion or preparation of an older load is stale.
  int _loadGeneration = 0;
  // The last started load has not completed yet.
  bool _loadPending = false;
  engine::InstantiateHandle _pendingInstance;
};

}  // namespace Gameplay::Level
