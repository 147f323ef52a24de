/*
 * Turns a player's contact with the gate into a world load, and keeps the gate's look in step with
 * the world it shows. A contact passes the filters in OnCollisionEnter; then the saved record
 * decides between GoToWorld and a rewarded ad, whose callback reaches OnRewardedAdState. Both ways
 * end in LevelGenerator::GenerateWorld. The look is chosen separately through LookWorldIndex, so
 * the world shown and the world travelled to can differ.
 */
#include "gameplay/world/GateToWorld.h"

#include <cstddef>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Text.h"
#include "game/data/CacheInGame.h"
#include "game/data/UserLocalData.h"
#include "gameplay/vehicles/PlayerTag.h"
#include "gameplay/world/LevelGenerator.h"
#include "sdk/AdBridge.h"

namespace Gameplay::Elements::Gate {
namespace {

// The index of wId in a list of `count` entries, wrapping negative ids from the end.
std::size_t WrappedIndex(int wId, std::size_t count) {
  // With size 3, id 4 gives 1, and id -1 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2. A count of 0
  // would divide by zero, so ShowSelected rules out an empty list first.
  const int size = static_cast<int>(count);
  return static_cast<std::size_t>(((wId % size) + size) % size);
}

void HideAll(const std::vector<engine::Ref<engine::GameObject>>& list) {
  for (const auto& entry : list) {
    if (entry) entry->SetActive(false);
  }
}

// Shows the entry wId selects and answers it; null for an empty list or a missing entry.
engine::GameObject* ShowSelected(const std::vector<engine::Ref<engine::GameObject>>& list,
                                 int wId) {
  if (list.empty()) return nullptr;
  engine::GameObject* shown = list[WrappedIndex(wId, list.size())].Get();
  if (shown) shown->SetActive(true);
  return shown;
}

}  // namespace

void GateToWorld::SetWorldId(int32_t id) {
  worldId = id;
  ValidateGateVisual(LookWorldIndex());
}

void GateToWorld::OnEnable() { ValidateGateVisual(LookWorldIndex()); }

int GateToWorld::LookWorldIndex() const {
  return returnToWorld ? Data::CacheInGame::Instance()->TemporaryWorldIdFromMiniGame : worldId;
}

void GateToWorld::ValidateGateVisual(int wId) {
  // Everything is hidden first, so a change of id leaves no earlier look showing beside the new
  // one.
  HideAll(gateVfxList);
  HideAll(worldNameTxtList);
  // There is no return here: if only one list is empty, the other still shows its entry.
  if (gateVfxList.empty() || worldNameTxtList.empty()) {
    engine::Debug::LogError(engine::Format(
        "GateToWorld -> ValidateGateVisual : the gate \"{0}\" has {1} looks and {2} labels; an "
        "empty list shows nothing",
        gameObject()->name(), gateVfxList.size(), worldNameTxtList.size()));
  }
  ShowSelected(gateVfxList, wId);
  engine::GameObject* label = ShowSelected(worldNameTxtList, wId);
  if (!label) return;
  engine::Text* text = label->GetComponent<engine::Text>();
  if (!text) {
    engine::Debug::LogError("GateToWorld -> ValidateGateVisual : the label of the gate \"" +
                            gameObject()->name() + "\" has no text");
    return;
  }
  text->text = engine::Format(kWorldLabel, wId + 1);
}

bool GateToWorld::IsBusy() {
  Level::LevelGenerator* loader = Level::LevelGenerator::TryGetInstance();
  // Either object may be absent, and an absent one counts as not busy.
  if (loader && loader->isLoadPending()) return true;
  Brix::AdBridge* ads = Brix::AdBridge::TryGetInstant();
  return ads && ads->IsAnyUnitShowing();
}

void GateToWorld::OnCollisionEnter(const engine::Collision& collision) {
  if (!isActiveAndEnabled() || IsWorldCommingSoon) return;
  if (!collision.collider || !collision.collider->CompareTag(kPlayerTag)) return;
  if (IsBusy()) return;
  Data::UserLocalData* record = Data::UserLocalData::Instance();
  if (!record->GetWorldData(worldId)) {
    engine::Debug::LogError(engine::Format(
        "GateToWorld -> OnCollisionEnter : the world {0} has no saved row; the gate \"{1}\" "
        "stays locked",
        worldId, gameObject()->name()));
    return;
  }
  if (record->GetWorldUnlockedState(worldId)) {
    GoToWorld();
  } else {
    AskForRewardedAd();
  }
}

void GateToWorld::AskForRewardedAd() {
  // The travel needs only the world id: the gate may be gone by the time the ad ends.
  const int32_t target = worldId;
  Brix::AdBridge::Instant()->ShowAd(
      Brix::AD_TYPE::Reward, 0,
      [target](int, Brix::AdUnitState state) { OnRewardedAdState(target, state); }, true);
}

// Static, so it needs no gate. The loader is looked up only now, because it may have gone while
// the ad ran; then nothing loads. GenerateWorld unlocks the target itself, so no unlock is made
// here.
void GateToWorld::OnRewardedAdState(int32_t target, Brix::AdUnitState state) {
  if (state != Brix::AdUnitState::Watched) return;
  if (Level::LevelGenerator* loader = Level::LevelGenerator::TryGetInstance())
    loader->GenerateWorld(target, true);
}

void GateToWorld::GoToWorld() {
  Data::UserLocalData* record = Data::UserLocalData::Instance();
  // Callers other than OnCollisionEnter can arrive without its check, so the lock is tested here
  // too; GenerateWorld would otherwise unlock the world.
  if (!record->GetWorldUnlockedState(worldId)) return;
  record->SetCurrentWorld(worldId);
  Level::LevelGenerator* loader = Level::LevelGenerator::TryGetInstance();
  if (!loader) return;
  loader->GenerateWorld(record->WorldDynamicDataCurrent()->iWorldId, true);
}

void GateToWorld::WatchAdsToWorld() { OnRewardedAdState(worldId, Brix::AdUnitState::Watched); }

}  // namespace Gameplay::Elements::Gate
