#pragma once
// The game's event hub: every game-wide notification between the gameplay and the game flow
// and UI travels as one of these multicast events. A raise with no listener does nothing;
// listeners run in subscription order on the main thread.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/data/GameEnums.h"

class WorldDataDynamic;
class ShopItemDataDynamic;
class CarReferent;
class WorldManager;
class CheckPoint;
class MapWayDirection;

class GM_Action : public engine::Behaviour {
 public:
  engine::Event<EGMState, EGMState> OnGMStateChange;
  engine::Event<int, int> OnMoneyChangeTo;
  engine::Event<WorldDataDynamic*, WorldDataDynamic*> OnWorldDataCurrentChange;
  engine::Event<ShopItemDataDynamic*, ShopItemDataDynamic*> OnShopItemCurrentChange;
  engine::Event<ShopItemDataDynamic*> OnShopItemUnlocked;
  engine::Event<CarReferent*, CarReferent*> OnCarReferentCurrentChange;
  engine::Event<WorldManager*> OnNewWorldLoaded;
  engine::Event<CheckPoint*, CheckPoint*> OnPlayerReachCheckPoint;
  engine::Event<> OnPlayerDie;
  engine::Event<EDirection, bool> OnInputHoldingChange;
  engine::Event<EWorldState> OnWorldStateChange;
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
