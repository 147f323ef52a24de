#pragma once
// A solid gate placed in a world that leads to another world of the catalogue. It shows which
// world it leads to (one of its authored looks and a "World {0}" label) and, when the player's
// car bumps into it, loads that world through the world loader: at once when the world is
// unlocked in the saved record, after a rewarded ad watched to the end when it is locked.
//
// Only a collider tagged "Player" opens the gate. While a world load is in flight or a
// full-screen ad is on screen the gate ignores contacts, so one bump asks for one load or one
// ad. A world id with no row in the saved record is treated as locked: logged, and no ad.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/AdEnums.h"

namespace Gameplay::Elements::Gate {

class GateToWorld : public engine::Behaviour {
 public:
  static constexpr const char* kWorldLabel = "World {0}";

  // ---- authored

  // The world the gate leads to (catalogue id).
  int32_t worldId = 0;
  // The look follows the cached return world instead of worldId; travel still goes to worldId.
  bool returnToWorld = false;
  // Alternative looks and labels (each label object carries an engine::Text); one of each shows.
  std::vector<engine::Ref<engine::GameObject>> gateVfxList;
  std::vector<engine::Ref<engine::GameObject>> worldNameTxtList;
  // A placeholder gate: contacts do nothing.
  bool IsWorldCommingSoon = false;

  int32_t WorldId() const { return worldId; }
  bool ReturnToWorld() const { return returnToWorld; }

  // Sets the world and refreshes the look.
  void SetWorldId(int32_t id);
  // Shows the look and label of world index wId (each list taken modulo its size, never
  // negative) and writes "World {wId + 1}" on the label. An empty list is logged and shows
  // nothing of its kind.
  void ValidateGateVisual(int wId);

  // Makes worldId current in the saved record and loads it; does nothing while it is locked.
  void GoToWorld();
  // Loads worldId; the loader unlocks a locked world before loading it.
  void WatchAdsToWorld();
  // The travel after a rewarded ad: state Watched loads worldId, every other state is ignored.
  static void OnRewardedAdState(int32_t worldId, Brix::AdUnitState state);

  // A world load is in flight or a full-screen ad is on screen.
  static bool IsBusy();

  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // The world index the look shows: the cached return world for a return gate, else worldId.
  int LookWorldIndex() const;
  void AskForRewardedAd();
};

}  // namespace Gameplay::Elements::Gate
