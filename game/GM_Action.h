#pragma once
// The game's event hub: every game-wide notification between the gameplay and the game flow
// and UI travels as one of these multicast events. A raise with no listener does nothing;
// listeners run in subscription order on the main thread.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/data/GameEnums.h"
#include "gameplay/world/EWorldState.h"

namespace Data {
class WorldDataDynamic;
class ShopItemDataDynamic;
}  // namespace Data
namespace Gameplay::Elements {
class CheckPoint;
}  // namespace Gameplay::Elements
namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate
class CarReferent;
class MapWayDirection;

class GM_Action : public engine::Behaviour {
 public:
  engine::Event<EGMState, EGMState> OnGMStateChange;
  engine::Event<int, int> OnMoneyChangeTo;
  engine::Event<Data::WorldDataDynamic*, Data::WorldDataDynamic*> OnWorldDataCurrentChange;
  engine::Event<Data::ShopItemDataDynamic*, Data::ShopItemDataDynamic*> OnShopItemCurrentChange;
  engine::Event<Data::ShopItemDataDynamic*> OnShopItemUnlocked;
  engine::Event<CarReferent*, CarReferent*> OnCarReferentCurrentChange;
  engine::Event<Gameplay::Elements::Gate::WorldManager*> OnNewWorldLoaded;
  engine::Event<Gameplay::Elements::CheckPoint*, Gameplay::Elements::CheckPoint*>
      OnPlayerReachCheckPoint;
  engine::Event<> OnPlayerDie;
  engine::Event<EDirection, bool> OnInputHoldingChange;
  engine::Event<Gameplay::Elements::Gate::EWorldState> OnWorldStateChange;
  engine::Event<EMissionName, float> OnMissionCompleted;
  engine::Event<EItemType, EItemAction> OnPlayerUseItem;
  engine::Event<EItemType, int, int> OnBoosterItemUseAmountChange;
  engine::Event<ENosState, ENosState> OnNosStateChange;
  engine::Event<float> OnUpdateCarProgress;
  engine::Event<bool> OnGarageActiveChange;
  engine::Event<MapWayDirection*> OnCarReachMapWayDirection;
  engine::Event<bool> OnWrongWayChangeTo;
  engine::Event<bool> OnCarSpeedChangeUpDown;
  engine::Event<float, float, float> OnSuspensionSpringChange;
  engine::Event<bool> OnCarGroundedChange;
  engine::Event<bool> ON_SOUND_MUTE_CHANGE;
  engine::Event<bool> ON_MUSIC_MUTE_CHANGE;
  engine::Event<bool> ON_VIBRATE_CHANGE;
  engine::Event<float> ON_SOUND_VOLUME_CHANGE;
  engine::Event<float> ON_MUSIC_VOLUME_CHANGE;
};
