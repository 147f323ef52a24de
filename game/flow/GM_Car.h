#pragma once
// The game manager's car part: owns the player's car object. It spawns the car of the saved
// current car one frame after it starts, swaps it when another car becomes current, puts it back
// on the saved flag whenever a world has loaded, the player died or the Skip booster was used,
// and flies it to the next flag for the Fly booster.
//
// A car template here is a live CarReferent: the root of an object built once from the car's
// engine::Template and kept inactive under this part's object, so its shop record can be read
// and copies made from it (engine::Instantiate builds them afresh through the same template).
//
// A respawn hides the car for two frame ends: it is hidden at once, moved at the next end of
// frame and shown again at the one after. Only one respawn runs at a time; flights are not
// guarded.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/data/GameEnums.h"
#include "gameplay/pool/RecycleObject.h"
#include "gameplay/vehicles/CarReferent.h"

namespace Data {
class ShopItemDataDynamic;
}  // namespace Data
namespace Gameplay::Elements {
class CheckPoint;
}  // namespace Gameplay::Elements
namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate

class GM_Car : public engine::Behaviour {
 public:
  using CheckPoint = Gameplay::Elements::CheckPoint;
  using WorldManager = Gameplay::Elements::Gate::WorldManager;

  // The Fly booster's jump.
  static constexpr float kFlyJumpPower = 50.0f;
  static constexpr float kFlyWaitSeconds = 0.5f;
  static constexpr float kFlyTurnSeconds = 0.25f;
  static constexpr float kFlyLandTurnSeconds = 2.0f;
  // Local height a compact-model car's body is put back to on a respawn.
  static constexpr float kCompactBodyHeight = 10.0f;

  // ---- authored on the scene object

  // Seconds of the Fly booster's jump.
  float _fFlyDuration = 10.0f;
  // Added to the next flag's position as the jump's end point.
  engine::Vector3 _v3Offset{0.0f, 0.0f, -50.0f};
  // Spawned from the pool where the car respawns.
  engine::Ref<CustomExtension::Generic::RecycleObject> _recycleObjectSpawnVFX;
  // Car templates to choose from; the catalogue's cars are appended at start.
  std::vector<engine::Ref<CarReferent>> _listCarPrefabs;

  // ---- the car

  // The spawned car; null until the first spawn.
  CarReferent* carReferentCurrent() const { return _carReferentCurrentValue.Get(); }

  // Switches to the first template whose shop record has the id; none found is logged.
  void SwitchCar(int id);
  // Replaces the car (or spawns the first) by a copy of `newCar`, where the old car stood, and
  // announces OnCarReferentCurrentChange (old car or null, new car) before storing it.
  void SwitchCar(CarReferent* newCar);

  // Respawns the car on the saved flag; the last flag completes the level. No car: nothing.
  void TeleCarToCurrentCP();
  // Saves the world's last flag as the current one, then respawns there.
  void TeleCarToFinalPos();
  // The Fly booster: turns towards the next flag, jumps there (plus the offset), turns to the
  // flag's arrow marker and raises OnPlayerUseItem (Fly, Stop). No car: nothing.
  void FlyToNextCheckPoint();

  // ---- hub listeners

  void OnShopItemCurrentChange(Data::ShopItemDataDynamic* from, Data::ShopItemDataDynamic* to);
  void OnNewWorldLoaded(WorldManager* world);
  // Respawns at the end of the frame, once every death listener has run.
  void OnPlayerDie();
  // Skip: raises the flag event from the saved flag to the next one, then respawns (the flag
  // handlers save the new flag first). Fly Start: the flight. Fly Stop, Gravity: nothing. Any
  // other type throws ArgumentOutOfRangeException naming "itemType".
  void OnPlayerUseItem(EItemType itemType, EItemAction action);

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine IEFirstSpawn();
  engine::Routine IERespawnAfterDeath();
  engine::Routine IETeleCarToCurrentCP();
  engine::Routine IEFlyToNextCheckPoint();

  // The four steps of a completed level, in order.
  void CompleteLevel();
  void Skip();
  void Land(engine::Ref<CarReferent> car, engine::Ref<CheckPoint> flag);

  void AddCatalogueCars();
  CarReferent* BuildCarPrefab(const std::string& templateName);
  CarReferent* FindCarPrefab(int shopItemId) const;
  // A compact-model car's body and wheel parts back where its model expects them.
  static void ResetCompactModel(CarReferent& car);
  // The flag at `index` of the loaded world's list; null, logged under `caller`, when there is
  // no loaded world or the index is outside its list.
  static CheckPoint* FlagAt(int index, const char* caller);
  // The saved flag index of the current world; -1, logged under `caller`, without a world row.
  static int SavedFlagIndex(const char* caller);
  // Where the flag progress measures the car.
  static engine::Transform* CarRoot();

  engine::Ref<CarReferent> _carReferentCurrentValue;
  engine::RoutineHandle _respawnRoutine;
  // Inactive holder of the templates built from the catalogue.
  engine::Ref<engine::GameObject> _prefabHolder;
  bool _bSubscribed = false;

  // The car the flag progress measures; the provider is a plain function.
  static inline engine::Ref<CarReferent> measuredCar_;
};
