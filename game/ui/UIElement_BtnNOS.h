#pragma once
// The nitro button and its gauge. Pressing it runs nitro (holding Up for the player) from
// whatever the gauge holds; the gauge drains while nitro runs and refills while it charges, by
// the physics step, over the current car's durations. Every state change is told on the hub as
// OnNosStateChange (from, to) before the state is stored.
//
// Click type: one press runs the gauge down, then it charges by itself; when nitro stops
// running the button releases Up, unless the player holds Up himself (the Up the button held
// would otherwise keep the car accelerating after the gauge is empty). Hold type: nitro runs
// while the button is held; a release charges and releases Up; a gauge emptied while still
// held waits in None for the release.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/data/GameEnums.h"
#include "game/ui/UIInputController.h"
#include "gameplay/world/EWorldState.h"

class CarReferent;

class UIElement_BtnNOS : public engine::Behaviour {
 public:
  // Durations in use until a car gives its own (those of the catalogue's first car).
  static constexpr float kDefaultDurationRunning = 4.0f;
  static constexpr float kDefaultDurationCharging = 6.0f;
  // Unscaled seconds from the player's death to charging.
  static constexpr float kChargeDelayAfterDeath = 0.2f;

  // Where the button finds the car already spawned when it starts: the game's car manager by
  // default (tests put their own). A button that starts before any car keeps its durations
  // until the first car change.
  using CarSource = CarReferent* (*)();
  // The car of the game's car manager, or null; never creates a game manager.
  static CarReferent* SpawnedCar();
  static void SetCurrentCarSource(CarSource source) { _currentCarSource = source; }
  static CarSource CurrentCarSource() { return _currentCarSource; }

  // ---- authored

  ENosUseType _eNosUseType = ENosUseType::Click;
  engine::Ref<UIInputController> _inputNOS;
  // The gauge (its fill amount).
  engine::Ref<engine::Image> _imgNOSFill;
  // Shown only while the gauge is full.
  engine::Ref<engine::Image> _imgNOSFull;

  // ---- from the car

  // Seconds to drain a full gauge and to fill an empty one.
  float _fNosDurationRunning = kDefaultDurationRunning;
  float _fNosDurationCharging = kDefaultDurationCharging;

  // ---- state

  // 0 empty to 1 full.
  float _fRemainningNOS = 1.0f;

  ENosState _eNosState() const { return _eNosStateValue; }
  // A state equal to the current one changes nothing; otherwise raises OnNosStateChange (old,
  // new), stores the new state and runs its entry action.
  void set_eNosState(ENosState state);

  // The drain and the fill of one physics step.
  float _fRunningSpeed() const;
  float _fChargingSpeed() const;

  // ---- entry actions

  void OnEnterStateNone();
  void OnEnterStateReady();
  void OnEnterStateCharging();
  void OnEnterStateRunning();

  // ---- listeners

  void ON_POINTER_DOWN(const engine::PointerEventData& data);
  void ON_POINTER_UP(const engine::PointerEventData& data);
  void OnCarReferentCurrentChange(CarReferent* from, CarReferent* to);
  // Completed charges; None, Prepare and Running change nothing.
  void OnWorldStateChange(Gameplay::Elements::Gate::EWorldState state);
  // Charges kChargeDelayAfterDeath unscaled seconds later.
  void OnPlayerDie();
  // Follows whether the player (not this button) holds Up.
  void OnInputHoldingChange(EDirection direction, bool holding);

  // Attaches to the touch area and fills the gauge.
  void Awake() override;
  // Listens to the hub, becomes Full and takes the durations of a car already spawned.
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void TakeDurationsOf(const CarReferent& car);
  void RaiseUpHolding(bool holding);
  void SetFullImageShown(bool shown);
  void SetFill(float amount);
  void ThrowIfUseTypeUnknown() const;

  static inline CarSource _currentCarSource = &SpawnedCar;

  ENosState _eNosStateValue = ENosState::None;
  // The player holds Up through some other control; told by the hub.
  bool _bPlayerHoldsUp = false;
  // Set while this button raises its own Up, so its listener does not take it for the player.
  bool _bRaisingUp = false;
  bool _bSubscribed = false;
};
