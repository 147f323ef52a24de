/*
 * Swaps the loaded world for another in asynchronous steps. Start fills the hook maps and starts a
 * routine that loads the saved current world. GenerateWorld checks the entry, removes the old
 * world, records the new one and hands over to StartLoad. A completion that is still current goes
 * on to PrepareWorldAfterLoad, which waits a frame before settings, hook and activation. The steps
 * share _loadGeneration: the later ones carry the number of their load and give way once a newer
 * load has raised the counter.
 */
#include "gameplay/world/LevelGenerator.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/TaskScheduler.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "gameplay/world/WorldManager.h"
#include "util/Observer.h"

namespace Gameplay::Level {

void LevelGenerator::set_worldManagerCurrent(WorldManager* value) {
  engine::Debug::Log("LevelGenerator -> worldManagerCurrent -> set : " +
                     (value ? value->gameObject()->name() : std::string("null")));
  _worldManagerValue = value;
}

bool LevelGenerator::IsHaveWorld() const { return lastSceneObject.IsValid() || lastWorldObject; }

const LevelGenerator::LevelGeneratorSO& LevelGenerator::levelGeneratorSo() {
  // Loaded on first need and kept. GenerateWorld relies on this call having filled
  // _levelGeneratorSo before it builds its shared entry.
  if (!_levelGeneratorSo) _levelGeneratorSo = LevelGeneratorSO::Load();
  return *_levelGeneratorSo;
}

void LevelGenerator::OnEnable() { engine::Debug::Log(gameObject()->name() + "  enable"); }

void LevelGenerator::OnDisable() { engine::Debug::Log(gameObject()->name() + "  disable"); }

void LevelGenerator::Start() {
  const auto& worlds = levelGeneratorSo().WorldDatas;
  for (int i = 0; i < static_cast<int>(worlds.size()); ++i) {
    // Position i serves id i + 1, so three worlds give the keys 1, 2 and 3. GenerateWorld looks up
    // this hook before a load, PrepareWorldAfterLoadTask the other one after it.
    GetIndexLoadWorldLogic[i + 1] = [this](const WorldData& worldData) {
      return HandlePreLoadingNormalWorld(worldData);
    };
    LogicAfterLoadWordSuccess[i + 1] = [this](engine::GameObject* worldRoot) {
      HandleAfterLoadWorldNormal(worldRoot);
    };
    engine::Debug::Log(
        engine::Format("LevelGenerator -> Start: assign event {0} / {1}", i, worlds[i].name));
    // The hooks are keyed by position; a world with another id would load but never be announced.
    if (worlds[i].id != i + 1) {
      engine::Debug::LogError(
          engine::Format("LevelGenerator -> Start: world \"{0}\" at position {1} has id {2}, "
                         "expected {3}; it will not be "
                         "announced when loaded",
                         worlds[i].name, i, worlds[i].id, i + 1));
    }
  }
  StartRoutine(IEStart());
}

engine::Routine LevelGenerator::IEStart() {
  // Puts the first load at the end of the frame instead of inside Start.
  co_await engine::WaitForEndOfFrame{};
  const Data::WorldDataDynamic* current =
      Data::UserLocalData::Instance()->WorldDynamicDataCurrent();
  if (!current) {
    engine::Debug::LogError("LevelGenerator -> IEStart : the saved record has no current world");
    co_return;
  }
  GenerateWorld(current->iWorldId, true);
}

void LevelGenerator::GenerateWorld(int constWorldId, bool isOpenPopupLoading) {
  (void)isOpenPopupLoading;
  engine::Debug::Log("LevelGenerator -> GenerateWorld : level " + std::to_string(constWorldId));
  Data::UserLocalData* localData = Data::UserLocalData::Instance();
  if (!localData->GetWorldUnlockedState(constWorldId)) localData->UnlockWorld(constWorldId);

  const WorldData* found = nullptr;
  if (!levelGeneratorSo().TryGetWorldData(constWorldId, found)) return;
  // Points at the entry but shares ownership of the whole catalogue, so the entry stays valid for
  // as long as currentWorldData or lastDataWorld holds it.
  const WorldDataPtr entry(_levelGeneratorSo, found);
  // Set before the hook runs, so a hook already sees the new entry; the previous one is kept for
  // the way back if CanLoad refuses.
  WorldDataPtr previousWorldData = std::exchange(currentWorldData, entry);

  int variant = 0;
  // An id without a hook loads variant 0.
  if (auto hook = GetIndexLoadWorldLogic.find(constWorldId); hook != GetIndexLoadWorldLogic.end()) {
    variant = hook->second(*entry);
  }
  // A world that cannot be loaded leaves the loaded one in place.
  if (!CanLoad(*entry, variant)) {
    currentWorldData = std::move(previousWorldData);
    return;
  }

  // Removal must come before StartLoad: RemoveOldWorld reads the pending flag and handle of the
  // old load, which StartLoad overwrites.
  if (lastDataWorld) {
    RemoveOldWorld(*lastDataWorld);
    lastDataWorld = nullptr;
  }
  localData->SetCurrentWorld(constWorldId);
  // Changed only once CanLoad has agreed, so the next removal knows the load type it has to undo,
  // even if this load is still in flight.
  lastDataWorld = entry;

  if (!entry->settingWorld.empty()) {
    // With two settings, variants 0 and 1 each find one and variant 2 is logged. The choice is
    // only stored here; PrepareWorldAfterLoadTask applies it once the world has arrived.
    if (variant < static_cast<int>(entry->settingWorld.size())) {
      settingWorld = entry->settingWorld[static_cast<std::size_t>(variant)].shared();
    } else {
      engine::Debug::LogError(
          engine::Format("LevelGenerator -> GenerateWorld : world {0} has no render setting for "
                         "variant {1}; the previous "
                         "settings stay",
                         constWorldId, variant));
    }
  }
  StartLoad(*entry, variant);
}

bool LevelGenerator::CanLoad(const WorldData& worldData, int variant) const {
  const bool isScene = worldData.typeLoad == ETypeLoad::Scene;
  if (!isScene && worldData.typeLoad != ETypeLoad::Addressable) {
    engine::Debug::LogError(
        engine::Format("LevelGenerator -> GenerateWorld : world {0} has the unknown typeLoad {1}",
                       worldData.id, worldData.typeLoad));
    return false;
  }
  const std::size_t count =
      isScene ? worldData.SceneReference.size() : worldData.AddressableReference.size();
  // The negative case is tested before the cast, which would turn -1 into a huge index.
  if (variant < 0 || static_cast<std::size_t>(variant) >= count) {
    engine::Debug::LogError(engine::Format(
        "LevelGenerator -> GenerateWorld : world {0} has no {1} reference for variant {2}",
        worldData.id, worldData.typeLoad, variant));
    return false;
  }
  const auto index = static_cast<std::size_t>(variant);
  const std::string& name = isScene ? worldData.SceneReference[index].ScenePath()
                                    : worldData.AddressableReference[index].RuntimeKey();
  const bool known = isScene ? engine::SceneManager::IsRegistered(name)
                             : worldData.AddressableReference[index].RuntimeKeyIsValid();
  if (!known) {
    engine::Debug::LogError(
        engine::Format("LevelGenerator -> GenerateWorld : world {0} names the unknown {1} \"{2}\"",
                       worldData.id, worldData.typeLoad, name));
  }
  return known;
}

void LevelGenerator::RemoveOldWorld(const WorldData& oldWorld) {
  // Reads and clears the flag in one step, since whether the old load was still under way decides
  // what there is to take down.
  const bool pending = std::exchange(_loadPending, false);
  switch (oldWorld.typeLoad) {
    case ETypeLoad::Scene:
      // A scene still on its way is unloaded when it arrives (its completion is stale by then).
      if (!pending && lastSceneObject.IsValid())
        engine::SceneManager::UnloadSceneAsync(lastSceneObject);
      break;
    case ETypeLoad::Addressable:
      if (pending) {
        // A pending load has not set lastWorldObject yet, so its handle is released instead.
        engine::Addressables::ReleaseInstance(_pendingInstance);
      } else {
        engine::Addressables::ReleaseInstance(lastWorldObject.Get());
      }
      break;
  }
  _pendingInstance.reset();
}

void LevelGenerator::StartLoad(const WorldData& worldData, int variant) {
  // Each callback keeps a copy of this number. If load 5 starts while load 4 is in flight, the
  // completion of 4 finds 4 != 5 and knows it is stale.
  const int generation = ++_loadGeneration;
  // The callbacks hold a Ref and not a bare this, because the loader may be destroyed before the
  // load completes; they then do nothing.
  const engine::Ref<LevelGenerator> self(this);
  const auto index = static_cast<std::size_t>(variant);
  // Set before the request, so that even a completion running at once would find it set and have
  // the last word by clearing it.
  _loadPending = true;
  if (worldData.typeLoad == ETypeLoad::Scene) {
    auto operation = engine::SceneManager::LoadSceneAsync(
        worldData.SceneReference[index].ScenePath(), engine::LoadSceneMode::Additive);
    operation->AddCompleted([self, generation](engine::AsyncOperation& done) {
      if (LevelGenerator* generator = self.Get())
        generator->OnWorldLoadBySceneComplete(done, generation);
    });
  } else {
    // The instance is built in the active scene: make it the game scene, so a world asked for
    // while the loading scene is still the active one does not go when that scene is unloaded.
    engine::SceneManager::SetActiveScene(gameObject()->scene());
    _pendingInstance = worldData.AddressableReference[index].InstantiateAsync();
    _pendingInstance->AddCompleted([self, generation](engine::InstantiateOperation& done) {
      if (LevelGenerator* generator = self.Get())
        generator->OnWorldLoadedByAddressableComplete(done, generation);
    });
  }
}

void LevelGenerator::OnWorldLoadBySceneComplete(engine::AsyncOperation& operation, int generation) {
  // The load's own scene: another additive load (the garage) may have been added after it.
  const engine::Scene scene = operation.scene();
  // RemoveOldWorld left this scene to be dealt with here. The roots are switched off first because
  // the unload is asynchronous, and the world would otherwise stay active until it ends. The
  // pending flag is not touched, as it no longer belongs to this load.
  if (generation != _loadGeneration) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) root->SetActive(false);
    engine::SceneManager::UnloadSceneAsync(scene);
    return;
  }
  _loadPending = false;
  // Stored before the check for roots, so that the next removal can unload even a scene that has
  // none.
  lastSceneObject = scene;
  const std::vector<engine::GameObject*> roots = scene.GetRootGameObjects();
  if (roots.empty()) {
    engine::Debug::LogError("LevelGenerator -> OnWorldLoadBySceneComplete : the scene \"" +
                            scene.name() + "\" has no root object");
    return;
  }
  // The first root stands for the whole world: the hook and the activation act on it alone.
  PrepareWorldAfterLoad(roots.front());
}

void LevelGenerator::OnWorldLoadedByAddressableComplete(engine::InstantiateOperation& operation,
                                                        int generation) {
  engine::GameObject* worldRoot = operation.Result();
  // Returns before _loadPending is touched, because the flag no longer belongs to this load.
  if (generation != _loadGeneration) {
    engine::Addressables::ReleaseInstance(worldRoot);
    return;
  }
  _loadPending = false;
  if (!worldRoot) {
    engine::Debug::LogError(
        "LevelGenerator -> OnWorldLoadedByAddressableComplete : nothing was built for \"" +
        operation.key() + "\"");
    return;
  }
  worldRoot->SetActive(false);
  lastWorldObject = worldRoot;
  worldRoot->SetActive(true);
  PrepareWorldAfterLoad(worldRoot);
}

void LevelGenerator::PrepareWorldAfterLoad(engine::GameObject* worldRoot) {
  // Both callers have just matched their generation, so the current counter is the number of this
  // very load. The task is not awaited.
  PrepareWorldAfterLoadTask(engine::Ref<LevelGenerator>(this), worldRoot, _loadGeneration).Forget();
}

// Static and given Refs, since the loader or the root may be destroyed while the task waits; a
// member function would resume on a dead object.
engine::Task LevelGenerator::PrepareWorldAfterLoadTask(engine::Ref<LevelGenerator> self,
                                                       engine::Ref<engine::GameObject> worldRoot,
                                                       int generation) {
  // Kept inactive across the wait, so the world does not run before its settings are applied and
  // its hook has been called.
  worldRoot->SetActive(false);
  co_await engine::Tasks::NextFrame();
  // Removed meanwhile: a newer load owns the settings and the announcement.
  LevelGenerator* generator = self.Get();
  if (!generator || !worldRoot || generation != generator->_loadGeneration) co_return;
  // Settings come before the hook, so listeners to the announcement find them in place.
  if (generator->settingWorld) generator->settingWorld->InstallSetting();
  if (generator->lastDataWorld) {
    auto hook = generator->LogicAfterLoadWordSuccess.find(generator->lastDataWorld->id);
    if (hook != generator->LogicAfterLoadWordSuccess.end()) hook->second(worldRoot.Get());
  }
  // The hook runs listeners' code that may destroy the world, so the root is tested once more.
  if (worldRoot) worldRoot->SetActive(true);
}

int LevelGenerator::HandlePreLoadingNormalWorld(const WorldData& worldData) {
  (void)worldData;
  return 0;
}

void LevelGenerator::HandleAfterLoadWorldNormal(engine::GameObject* worldRoot) {
  engine::Debug::Log("LevelGenerator -> HandleAfterLoadWorldNormal : " + worldRoot->name());
  WorldManager* worldManager = worldRoot->GetComponent<WorldManager>();
  // Only the announcement is skipped; PrepareWorldAfterLoadTask still activates the root
  // afterwards.
  if (!worldManager) {
    engine::Debug::LogError("LevelGenerator -> HandleAfterLoadWorldNormal : the world root \"" +
                            worldRoot->name() +
                            "\" has no WorldManager; the world is not announced");
    return;
  }
  // Set before both announcements, so listeners can already read worldManagerCurrent.
  set_worldManagerCurrent(worldManager);
  // The hub may have no actions object; the observer topic goes out either way, after the event.
  if (GM_Action* actions = GM::Instant()->actions.Get()) {
    actions->OnNewWorldLoaded.Invoke(worldManagerCurrent().Get());
  }
  Utils::Pattern::Observer::Instance()->Notify("ON_LOAD_NEW_WORLD_DONE");
}

}  // namespace Gameplay::Level
