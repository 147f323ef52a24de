/*
 * Owns the player's current car: creates it, swaps it and moves it between the checkpoints of the
 * loaded world. Start subscribes to the hub and runs IEFirstSpawn, which turns the catalogue into
 * templates and spawns the saved car; later shop changes swap it through SwitchCar. World loads,
 * deaths and skips lead to TeleCarToCurrentCP, while flying has its own routine that ends in Land.
 * Respawn, skip and flight all start from the saved row's iCheckPointCurrent. The routines fetch
 * the car again after their waits, because it can be swapped or destroyed meanwhile.
 */
#include "game/flow/GM_Car.h"

#include <limits>

#include "drivemodels/CompactCarDriveModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/ShopItemDataDynamic.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/GM_Level.h"
#include "game/flow/GM_Sound.h"
#include "gameplay/pool/PoolObjects.h"
#include "gameplay/pool/RecycleObject.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/vehicles/CarReferent_TCCA.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"

namespace {

using engine::Vector3;
using World::Component::CheckPointManager;
using ShopHandler = engine::Event<Data::ShopItemDataDynamic*, Data::ShopItemDataDynamic*>::Handler;
using WorldHandler = engine::Event<GM_Car::WorldManager*>::Handler;
using DeathHandler = engine::Event<>::Handler;
using ItemHandler = engine::Event<EItemType, EItemAction>::Handler;

// The loaded world's flag list, or null while the loader has no live world root.
CheckPointManager* LoadedFlagList() {
  GM_Car::WorldManager* world =
      Gameplay::Level::LevelGenerator::Instance()->worldManagerCurrent().Get();
  return world ? world->checkPointManager.Get() : nullptr;
}

// The point level with `from` below `towards`: the car turns only about the vertical axis.
Vector3 LevelWith(const engine::Transform& from, const Vector3& towards) {
  // A `from` at height 2 and a `towards` of (10, 5, 3) give (10, 2, 3), so the line of sight has
  // no slope and the car does not pitch.
  return Vector3(towards.x, from.position().y, towards.z);
}

}  // namespace

// ---- the car

void GM_Car::SwitchCar(int id) {
  CarReferent* prefab = FindCarPrefab(id);
  if (!prefab) {
    engine::Debug::LogWarning(
        engine::Format("GM_Car -> SwitchCar -> no car template has shop item id {0}", id));
    return;
  }
  SwitchCar(prefab);
}

void GM_Car::SwitchCar(CarReferent* newCar) {
  if (!newCar) {
    engine::Debug::LogError("GM_Car -> SwitchCar -> no car template given");
    return;
  }
  CarReferent* old = carReferentCurrent();
  CarReferent* car = nullptr;
  if (old) {
    // A replacement appears exactly where the old car stands, so a swap in the middle of a level
    // does not move the player.
    const engine::Transform* pose = old->transform();
    car = engine::Instantiate(*newCar, pose->position(), pose->rotation());
  } else {
    car = engine::Instantiate(*newCar);
  }
  // The old car goes only once its replacement exists.
  if (!car) {
    engine::Debug::LogError(
        "GM_Car -> SwitchCar -> the copy of the car template has no CarReferent");
    return;
  }
  if (old) engine::Destroy(old->gameObject());
  // Listeners run before the new car is stored below, so they should use the car they are handed
  // rather than ask this part for its current one.
  GM::Instant()->actions->OnCarReferentCurrentChange(old, car);
  _carReferentCurrentValue = car;
  car->transform()->SetParent(transform(), true);
  // CarRoot takes no car as an argument and reads measuredCar_, so this has to follow every swap
  // for the checkpoint manager to measure the right car.
  measuredCar_ = car;
  CheckPointManager::SetCarRootProvider(&GM_Car::CarRoot);
}

void GM_Car::TeleCarToCurrentCP() {
  if (!carReferentCurrent()) return;
  engine::Debug::Log("GM_Car -> TeleCarToCurrentCP");
  // Only the newest respawn may run. If a death is followed at once by a world load, the first
  // routine is dropped; it may already have deactivated the car, and the second one activates it
  // again at its end.
  if (_respawnRoutine) StopRoutine(_respawnRoutine);
  _respawnRoutine = StartRoutine(IETeleCarToCurrentCP());
}

void GM_Car::TeleCarToFinalPos() {
  CheckPointManager* flags = LoadedFlagList();
  if (!flags || flags->ListCheckPoint.empty() || !flags->ListCheckPoint.back()) {
    engine::Debug::LogError(
        "GM_Car -> TeleCarToFinalPos -> no loaded world with a last checkpoint");
    return;
  }
  Data::WorldDataDynamic* row = Data::UserLocalData::Instance()->WorldDynamicDataCurrent();
  if (!row) {
    engine::Debug::LogError("GM_Car -> TeleCarToFinalPos -> the saved record has no current world");
    return;
  }
  // The respawn uses the stored value as a position in ListCheckPoint, so the last flag's roundId
  // has to match its place in the list: 9 for the last of ten flags. Arriving there then completes
  // the level through the respawn routine.
  row->iCheckPointCurrent = flags->ListCheckPoint.back()->roundId;
  TeleCarToCurrentCP();
}

void GM_Car::FlyToNextCheckPoint() {
  if (!carReferentCurrent()) return;
  StartRoutine(IEFlyToNextCheckPoint());
}

// ---- hub listeners

void GM_Car::OnShopItemCurrentChange(Data::ShopItemDataDynamic* /*from*/,
                                     Data::ShopItemDataDynamic* to) {
  if (!to) {
    engine::Debug::LogError("GM_Car -> OnShopItemCurrentChange -> no new car row");
    return;
  }
  SwitchCar(to->iShopItemId);
}

void GM_Car::OnNewWorldLoaded(WorldManager* /*world*/) { TeleCarToCurrentCP(); }

void GM_Car::OnPlayerDie() { StartRoutine(IERespawnAfterDeath()); }

void GM_Car::OnPlayerUseItem(EItemType itemType, EItemAction action) {
  switch (itemType) {
    case EItemType::Skip:
      Skip();
      return;
    case EItemType::Fly:
      // Stop must be ignored here: this class raises it itself when a flight ends, and that event
      // comes back to this handler.
      if (action == EItemAction::Start) FlyToNextCheckPoint();
      return;
    case EItemType::Gravity:
      return;
    case EItemType::NOS:
      // NOS leaves the switch and reaches the throw, as does a value outside the enum.
      break;
  }
  throw engine::ArgumentOutOfRangeException("itemType");
}

// ---- lifecycle

void GM_Car::Start() {
  GM_Action* actions = GM::Instant()->actions.Get();
  if (!actions) {
    engine::Debug::LogError("GM_Car -> Start -> the game manager has no hub to listen to");
    return;
  }
  actions->OnShopItemCurrentChange += ShopHandler::Of<&GM_Car::OnShopItemCurrentChange>(this);
  actions->OnNewWorldLoaded += WorldHandler::Of<&GM_Car::OnNewWorldLoaded>(this);
  actions->OnPlayerDie += DeathHandler::Of<&GM_Car::OnPlayerDie>(this);
  actions->OnPlayerUseItem += ItemHandler::Of<&GM_Car::OnPlayerUseItem>(this);
  _bSubscribed = true;
  StartRoutine(IEFirstSpawn());
}

void GM_Car::OnDestroy() {
  // The provider is withdrawn only if it still measures this part's own car, so another GM_Car
  // that has taken over measuring keeps it. This stands before the subscription check because
  // SwitchCar sets the provider whether or not Start found a hub.
  if (measuredCar_ == _carReferentCurrentValue) {
    measuredCar_ = nullptr;
    CheckPointManager::SetCarRootProvider(nullptr);
  }
  if (!_bSubscribed) return;
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->OnShopItemCurrentChange -= ShopHandler::Of<&GM_Car::OnShopItemCurrentChange>(this);
  actions->OnNewWorldLoaded -= WorldHandler::Of<&GM_Car::OnNewWorldLoaded>(this);
  actions->OnPlayerDie -= DeathHandler::Of<&GM_Car::OnPlayerDie>(this);
  actions->OnPlayerUseItem -= ItemHandler::Of<&GM_Car::OnPlayerUseItem>(this);
}

// ---- routines

engine::Routine GM_Car::IEFirstSpawn() {
  co_await engine::WaitForEndOfFrame{};
  // SwitchCar by id searches only the templates added here, so they must exist before the saved
  // car is requested.
  AddCatalogueCars();
  const Data::ShopItemDataDynamic* current =
      Data::UserLocalData::Instance()->ShopItemDataDynamicCurrent();
  if (!current) {
    engine::Debug::LogError("GM_Car -> IEFirstSpawn -> the saved record has no current car");
    co_return;
  }
  SwitchCar(current->iShopItemId);
}

engine::Routine GM_Car::IERespawnAfterDeath() {
  // Puts the respawn off to the end of the frame, so the car is not deactivated while the death
  // event is still going through its other listeners.
  co_await engine::WaitForEndOfFrame{};
  TeleCarToCurrentCP();
}

engine::Routine GM_Car::IETeleCarToCurrentCP() {
  // Read before the first wait, so this respawn keeps its destination even if the row changes
  // later. Without a row it is -1, which FlagAt refuses, and the car returns where it stood.
  const int cp = SavedFlagIndex("IETeleCarToCurrentCP");
  if (CarReferent* car = carReferentCurrent()) car->gameObject()->SetActive(false);
  co_await engine::WaitForEndOfFrame{};

  // A respawn can be requested while a world is still loading. The car stays inactive until one is
  // there, unless a newer respawn replaces this routine.
  while (!Gameplay::Level::LevelGenerator::Instance()->worldManagerCurrent()) {
    engine::Debug::Log(
        "GM_Car -> IETeleCarToCurrentCP -> worldManagerCurrent is null, trying again after 1 "
        "frame");
    co_await engine::WaitForEndOfFrame{};
  }

  // Held as a Ref because the flag is tested again after the next wait, when its world may have
  // been unloaded.
  const engine::Ref<CheckPoint> flag = FlagAt(cp, "IETeleCarToCurrentCP");
  CarReferent* car = carReferentCurrent();
  if (!car) co_return;
  if (flag) {
    flag->ValidateIfFlagComplete();
    if (car->eCarPack == ECarPack::TCCA) ResetCompactModel(*car);
    engine::Transform* pose = car->transform();
    pose->set_position(flag->transform()->position());
    if (_recycleObjectSpawnVFX) {
      CustomExtension::Generic::PoolObjects::Instant()->SpawnObject(_recycleObjectSpawnVFX,
                                                                    pose->position());
    }
    // Must follow the move: both the direction and the height that LevelWith takes come from the
    // car's new position.
    if (const engine::Transform* arrow = flag->tfArrowDirection()) {
      pose->LookAt(LevelWith(*pose, arrow->position()));
    }
  }
  // Without a flag the error is logged and the car comes back where it stood.
  co_await engine::WaitForEndOfFrame{};

  // The car may have been swapped during the wait. A replacement made then has copied the old
  // car's pose, so it already stands at the flag.
  car = carReferentCurrent();
  if (!car) co_return;
  car->gameObject()->SetActive(true);
  GM* gm = GM::Instant();
  if (GM_Sound* sound = gm->sound.Get()) {
    sound->PlaySound(EAudioSound::SFX_CarRespawn, false);
  } else {
    engine::Debug::LogError("GM_Car -> IETeleCarToCurrentCP -> the game manager has no sound part");
  }
  const CheckPointManager* flags = LoadedFlagList();
  // Being placed on the last flag counts as reaching it, which is how TeleCarToFinalPos and a skip
  // onto the last flag complete the level.
  if (flag && flags && flags->IsLastestCP(flag.Get())) CompleteLevel();
}

engine::Routine GM_Car::IEFlyToNextCheckPoint() {
  co_await engine::WaitForSecondsRealtime(kFlyWaitSeconds);
  // Read after the wait, so a checkpoint taken in the meantime is counted.
  const int saved = SavedFlagIndex("IEFlyToNextCheckPoint");
  // A saved index of 3 asks for flag 4. The lower bound keeps the -1 of a missing row from turning
  // into flag 0, and the upper bound keeps saved + 1 from overflowing.
  const engine::Ref<CheckPoint> next = saved >= 0 && saved < std::numeric_limits<int>::max()
                                           ? FlagAt(saved + 1, "IEFlyToNextCheckPoint")
                                           : nullptr;
  CarReferent* car = carReferentCurrent();
  if (!car) co_return;
  if (!next) {
    // Nowhere to fly: the error is logged, the car stays and leaves its flying mode.
    GM::Instant()->actions->OnPlayerUseItem(EItemType::Fly, EItemAction::Stop);
    co_return;
  }
  engine::Tweens::LookAt(car->transform(),
                         LevelWith(*car->transform(), next->transform()->position()),
                         kFlyTurnSeconds);
  co_await engine::WaitForSecondsRealtime(kFlyWaitSeconds);

  // Both are checked again after the wait: the car may have been swapped and the flag destroyed
  // with its world.
  car = carReferentCurrent();
  if (!car || !next) co_return;
  // The completion callback runs only when the flight is over, so it holds Refs instead of raw
  // pointers. If this part is gone by then it does nothing, and Land copes with a lost car or
  // flag.
  engine::Tweens::Jump(car->transform(), next->transform()->position() + _v3Offset, kFlyJumpPower,
                       1, _fFlyDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<GM_Car>(this), landed = engine::Ref<CarReferent>(car), next] {
        if (GM_Car* cars = self.Get()) cars->Land(landed, next);
      });
}

// ---- helpers

void GM_Car::Land(engine::Ref<CarReferent> car, engine::Ref<CheckPoint> flag) {
  if (car && flag) {
    if (const engine::Transform* arrow = flag->tfArrowDirection()) {
      engine::Tweens::LookAt(car->transform(), LevelWith(*car->transform(), arrow->position()),
                             kFlyLandTurnSeconds);
    }
  }
  // Raised even when the car or the flag is gone, because whoever reacted to the start of the
  // flight still needs its end.
  GM::Instant()->actions->OnPlayerUseItem(EItemType::Fly, EItemAction::Stop);
}

void GM_Car::Skip() {
  const int saved = SavedFlagIndex("OnPlayerUseItem");
  // SavedFlagIndex has already logged the missing row.
  if (saved < 0) return;
  const CheckPointManager* flags = LoadedFlagList();
  if (!flags) {
    engine::Debug::LogError("GM_Car -> OnPlayerUseItem -> Skip: no loaded world");
    return;
  }
  // The next flag is looked up by id, not by list position as in FlagAt: saved 3 looks for id 4.
  // The largest int has no successor and counts as having no next flag.
  CheckPoint* to =
      saved < std::numeric_limits<int>::max() ? flags->GetCheckPointByID(saved + 1) : nullptr;
  if (!to) {
    engine::Debug::LogError(engine::Format(
        "GM_Car -> OnPlayerUseItem -> Skip: no checkpoint after checkpoint {0}, the car stays",
        saved));
    return;
  }
  // The event must go out before the respawn. Skip does not write the saved index itself, and the
  // respawn routine reads it before its first wait, so a listener's update counts only if it is
  // made by then.
  GM::Instant()->actions->OnPlayerReachCheckPoint(flags->GetCheckPointByID(saved), to);
  TeleCarToCurrentCP();
}

void GM_Car::CompleteLevel() {
  // The level part completes a world once per run, whichever of the flag and the respawn
  // reaches the last flag first.
  if (GM_Level* level = GM::Instant()->level.Get()) {
    level->CompleteLevelOnce();
  } else {
    engine::Debug::LogError("GM_Car -> CompleteLevel -> the game manager has no level part");
  }
}

void GM_Car::AddCatalogueCars() {
  GM_ShopItem* shopItem = GM::Instant()->shopItem.Get();
  if (!shopItem) {
    engine::Debug::LogError("GM_Car -> IEFirstSpawn -> the game manager has no car catalogue");
    return;
  }
  for (const ShopItemStaticData& row : shopItem->arrShopItemStaticData()) {
    // A row whose template cannot be built is passed over, and the remaining cars stay available.
    if (CarReferent* prefab = BuildCarPrefab(row.objPrefab)) _listCarPrefabs.emplace_back(prefab);
  }
}

CarReferent* GM_Car::BuildCarPrefab(const std::string& templateName) {
  const engine::Template* source = engine::Templates::Find(templateName);
  if (!source) {
    engine::Debug::LogWarning("GM_Car -> the catalogue's car template \"" + templateName +
                              "\" is not registered; the car is left out");
    return nullptr;
  }
  // The holder is made once, on the first car, and deactivated before anything is put under it, so
  // the template copies stay inactive in the scene and serve only as sources for SwitchCar.
  if (!_prefabHolder) {
    engine::GameObject* holder = engine::GameObject::Create("CarPrefabs", transform());
    holder->SetActive(false);
    _prefabHolder = holder;
  }
  engine::GameObject* object = engine::Instantiate(*source, _prefabHolder->transform());
  CarReferent* prefab = object ? object->GetComponent<CarReferent>() : nullptr;
  if (!prefab) {
    engine::Debug::LogWarning("GM_Car -> the car template \"" + templateName +
                              "\" has no CarReferent on its root; the car is left out");
    // The unusable copy is removed at once, so the holder keeps only objects that have a
    // CarReferent.
    if (object) engine::DestroyImmediate(object);
  }
  return prefab;
}

CarReferent* GM_Car::FindCarPrefab(int shopItemId) const {
  for (const engine::Ref<CarReferent>& prefab : _listCarPrefabs) {
    CarReferent* live = prefab.Get();
    // Destroyed templates are skipped, and if two share an id the first in catalogue order wins.
    if (live && live->shopItemStaticData.iShopItemId == shopItemId) return live;
  }
  return nullptr;
}

void GM_Car::ResetCompactModel(CarReferent& car) {
  // The caller goes by the eCarPack value, which is plain data; the cast confirms that the object
  // really is the compact hub before its parts are touched.
  auto* compact = dynamic_cast<CarReferent_TCCA*>(&car);
  if (!compact) {
    engine::Debug::LogError("GM_Car -> a compact-model car without its compact hub");
    return;
  }
  if (TCCABody* body = compact->tccaBody.Get()) {
    // Body and wheel parts go back to their rest places relative to their parents, so the
    // displacement of the last drive is not carried to the flag. Being local, these positions hold
    // wherever the car is moved next.
    body->transform()->set_localPosition(Vector3(0.0f, kCompactBodyHeight, 0.0f));
  }
  for (const engine::Ref<TCCAWheel>& wheel : compact->arrWheel) {
    if (!wheel) continue;
    for (const engine::Ref<engine::GameObject>* part :
         {&wheel->wheelRoot, &wheel->spring, &wheel->axle, &wheel->steering}) {
      // A wheel may lack some of the four parts; those present are still reset.
      if (engine::GameObject* live = part->Get()) live->transform()->set_localPosition(Vector3());
    }
  }
}

GM_Car::CheckPoint* GM_Car::FlagAt(int index, const char* caller) {
  const CheckPointManager* flags = LoadedFlagList();
  if (!flags) {
    engine::Debug::LogError(engine::Format("GM_Car -> {0} -> no loaded world", caller));
    return nullptr;
  }
  const auto& list = flags->ListCheckPoint;
  // With five flags, 0 to 4 pass, while -1 and 5 are refused before the list is indexed. An empty
  // slot is treated like an index outside the list.
  if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[index]) {
    engine::Debug::LogError(
        engine::Format("GM_Car -> {0} -> checkpoint {1} is outside the {2} checkpoints of the "
                       "world, the car stays",
                       caller, index, list.size()));
    return nullptr;
  }
  return list[index].Get();
}

int GM_Car::SavedFlagIndex(const char* caller) {
  const Data::WorldDataDynamic* row = Data::UserLocalData::Instance()->WorldDynamicDataCurrent();
  if (!row) {
    engine::Debug::LogError(
        engine::Format("GM_Car -> {0} -> the saved record has no current world", caller));
    // No flag has index -1, so callers can test for it or pass it on to FlagAt, which refuses it.
    return -1;
  }
  return row->iCheckPointCurrent;
}

engine::Transform* GM_Car::CarRoot() {
  // Gives null once the measured car has been destroyed, so the provider does not hand out a dead
  // transform.
  CarReferent* car = measuredCar_.Get();
  return car ? car->transform() : nullptr;
}
