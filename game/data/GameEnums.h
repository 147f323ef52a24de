#pragma once
// The game's enumerations, shared by the gameplay and the game flow (the world state lives with
// the world: gameplay/world/EWorldState.h).

#include <cstdint>

#include "engine/core/EnumNames.h"

enum class EGMState : int32_t { Loading = 0, Playing = 1 };
ENGINE_ENUM_NAMES(EGMState, Loading, Playing);

enum class ECarPack : int32_t { Kart = 0, TCCA = 1, Prometheus = 2 };
ENGINE_ENUM_NAMES(ECarPack, Kart, TCCA, Prometheus);

enum class EDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
ENGINE_ENUM_NAMES(EDirection, Up, Down, Left, Right);

enum class EItemType : int32_t { Skip = 0, Gravity = 1, Fly = 2, NOS = 3 };
ENGINE_ENUM_NAMES(EItemType, Skip, Gravity, Fly, NOS);

enum class EItemAction : int32_t { Start = 0, Stop = 1 };
ENGINE_ENUM_NAMES(EItemAction, Start, Stop);

// State of a booster button.
enum class EItemState : int32_t { None = 0, CoolDown = 1, Ready = 2 };
ENGINE_ENUM_NAMES(EItemState, None, CoolDown, Ready);

// What a watched rewarded ad gives on a booster button with an empty stock: the booster used at
// once, or one more in the stock.
enum class EAfterAdsType : int32_t { DirectUse = 0, Plus = 1 };
ENGINE_ENUM_NAMES(EAfterAdsType, DirectUse, Plus);

enum class ENosState : int32_t { None = 0, Full = 1, Charging = 2, Running = 3 };
ENGINE_ENUM_NAMES(ENosState, None, Full, Charging, Running);

// How the nitro button is used: one press runs the whole gauge, or nitro runs while held.
enum class ENosUseType : int32_t { Click = 0, Hold = 1 };
ENGINE_ENUM_NAMES(ENosUseType, Click, Hold);

enum class EMissionName : int32_t { Finish = 0, CollectCoin = 1, TimeLimit = 2 };
ENGINE_ENUM_NAMES(EMissionName, Finish, CollectCoin, TimeLimit);

enum class EMisionState : int32_t { None = 0, Doing = 1, Success = 2, Failed = 3 };
ENGINE_ENUM_NAMES(EMisionState, None, Doing, Success, Failed);

// How a mission's reached value is compared with its required value.
enum class ESuccessCondition : int32_t {
  Greater = 0,
  GreaterOrEqual = 1,
  Equal = 2,
  Less = 3,
  LessOrEqual = 4,
  NotEqual = 5,
};
ENGINE_ENUM_NAMES(ESuccessCondition, Greater, GreaterOrEqual, Equal, Less, LessOrEqual, NotEqual);

enum class EAudioSound : int32_t {
  SFX_EngineIdle = 0,
  SFX_EngineRev = 1,
  SFX_BrakeSqueal = 2,
  SFX_SuddenWhoosh = 3,
  SFX_CollisionImpact = 4,
  SFX_UITouch = 5,
  SFX_CarRespawn = 6,
  SFX_CheckpointReached = 7,
  SFX_SellectCar = 8,
  SFX_SpendCash = 9,
  SFX_Victory = 10,
};
ENGINE_ENUM_NAMES(EAudioSound, SFX_EngineIdle, SFX_EngineRev, SFX_BrakeSqueal, SFX_SuddenWhoosh,
                  SFX_CollisionImpact, SFX_UITouch, SFX_CarRespawn, SFX_CheckpointReached,
                  SFX_SellectCar, SFX_SpendCash, SFX_Victory);

enum class EAudioMusic : int32_t { BG = 0 };
ENGINE_ENUM_NAMES(EAudioMusic, BG);

enum class EShopItemQuality : int32_t { Common = 0, Rare = 1, Legendary = 2, Epic = 3 };
ENGINE_ENUM_NAMES(EShopItemQuality, Common, Rare, Legendary, Epic);

enum class ECostType : int32_t { Free = 0, Money = 1, Ads = 2, Progress = 3, Event = 4 };
ENGINE_ENUM_NAMES(ECostType, Free, Money, Ads, Progress, Event);

enum class ETypeLoad : int32_t { Addressable = 0, Scene = 1 };
ENGINE_ENUM_NAMES(ETypeLoad, Addressable, Scene);
