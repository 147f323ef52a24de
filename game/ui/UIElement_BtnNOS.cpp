/*
 * Runs the nitro gauge as a state machine driven by pointer events, hub events and the physics
 * step. Each transition goes through set_eNosState, which tells the hub, stores the state and runs
 * its entry action. FixedUpdate moves _fRemainningNOS and makes the transitions that depend on the
 * gauge being empty or full. Nitro accelerates by raising Up on the same hub event this button
 * listens to, so _bRaisingUp separates its own Up from the player's.
 */
#include "game/ui/UIElement_BtnNOS.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/flow/GM_Car.h"
#include "gameplay/vehicles/CarReferent.h"

using Gameplay::Elements::Gate::EWorldState;

namespace {

using PointerHandler = UIInputController::PointerEvent::Handler;
using CarHandler = engine::Event<CarReferent*, CarReferent*>::Handler;
using StateHandler = engine::Event<EWorldState>::Handler;
using DieHandler = engine::Event<>::Handler;
using HoldingHandler = engine::Event<EDirection, bool>::Handler;

GM_Action* Hub() { return GM::Instant()->actions.Get(); }

}  // namespace

// ---- state

void UIElement_BtnNOS::set_eNosState(ENosState state) {
  const ENosState old = _eNosStateValue;
  // Pressing again while Running ends here, so Up is not raised a second time.
  if (state == old) return;
  // A listener that reads _eNosState() during this call still gets the old state; the new one
  // comes only as the argument.
  if (GM_Action* actions = Hub()) actions->OnNosStateChange.Invoke(old, state);
  _eNosStateValue = state;
  switch (state) {
    case ENosState::None:
      OnEnterStateNone();
      break;
    case ENosState::Full:
      OnEnterStateReady();
      break;
    case ENosState::Charging:
      OnEnterStateCharging();
      break;
    case ENosState::Running:
      OnEnterStateRunning();
      break;
    default:
      throw engine::ArgumentOutOfRangeException("state");
  }
  // Click type gives Up back here, on leaving Running for any reason: gauge empty, level completed
  // or player's death. If the player holds Up too, it stays held. Hold type is left out because
  // OnEnterStateCharging releases Up for it.
  if (old == ENosState::Running && _eNosUseType == ENosUseType::Click && !_bPlayerHoldsUp) {
    RaiseUpHolding(false);
  }
}

// The share of a full gauge used in one step: a 0.02 s step over 4 s gives 0.005, so a full gauge
// lasts about 200 steps. The duration is a divisor and must not be zero; TakeDurationsOf refuses
// such values.
float UIElement_BtnNOS::_fRunningSpeed() const {
  return engine::Time::deltaTime() / _fNosDurationRunning;
}

float UIElement_BtnNOS::_fChargingSpeed() const {
  return engine::Time::deltaTime() / _fNosDurationCharging;
}

// ---- entry actions

void UIElement_BtnNOS::OnEnterStateNone() {
  SetFill(0.0f);
  SetFullImageShown(false);
}

void UIElement_BtnNOS::OnEnterStateReady() {
  SetFill(1.0f);
  SetFullImageShown(true);
}

void UIElement_BtnNOS::OnEnterStateCharging() {
  ThrowIfUseTypeUnknown();
  // Also reached from None, when the finger lifts after the gauge ran out; Up was still held until
  // then.
  if (_eNosUseType == ENosUseType::Hold) RaiseUpHolding(false);
  SetFullImageShown(false);
}

void UIElement_BtnNOS::OnEnterStateRunning() {
  RaiseUpHolding(true);
  SetFullImageShown(false);
}

// ---- listeners

void UIElement_BtnNOS::ON_POINTER_DOWN(const engine::PointerEventData& /*data*/) {
  // The gauge is not checked. With an empty one, Running lasts only until the next physics step,
  // which moves on to None or Charging.
  set_eNosState(ENosState::Running);
}

void UIElement_BtnNOS::ON_POINTER_UP(const engine::PointerEventData& /*data*/) {
  ThrowIfUseTypeUnknown();
  // Click type ignores the release: its nitro runs on until the gauge is empty.
  if (_eNosUseType == ENosUseType::Hold) set_eNosState(ENosState::Charging);
}

void UIElement_BtnNOS::OnCarReferentCurrentChange(CarReferent* /*from*/, CarReferent* to) {
  if (!to) {
    engine::Debug::LogError("UIElement_BtnNOS -> OnCarReferentCurrentChange -> no new car");
    return;
  }
  TakeDurationsOf(*to);
}

void UIElement_BtnNOS::OnWorldStateChange(EWorldState state) {
  switch (state) {
    case EWorldState::None:
    case EWorldState::Prepare:
    case EWorldState::Running:
      return;
    case EWorldState::Completed:
      // With a full gauge Charging is brief: the next physics step finds the gauge at 1 and
      // returns to Full.
      set_eNosState(ENosState::Charging);
      return;
  }
  throw engine::ArgumentOutOfRangeException("state");
}

void UIElement_BtnNOS::OnPlayerDie() {
  engine::Tweens::DelayedCall(kChargeDelayAfterDeath, [this] {
    set_eNosState(ENosState::Charging);
  }).SetTarget(this);
}

void UIElement_BtnNOS::OnInputHoldingChange(EDirection direction, bool holding) {
  // Events raised by RaiseUpHolding arrive here as well; counting them as the player's would keep
  // Up held after a Click run.
  if (direction == EDirection::Up && !_bRaisingUp) _bPlayerHoldsUp = holding;
}

// ---- lifecycle

void UIElement_BtnNOS::Awake() {
  if (UIInputController* input = _inputNOS.Get()) {
    input->ON_POINTER_DOWN += PointerHandler::Of<&UIElement_BtnNOS::ON_POINTER_DOWN>(this);
    input->ON_POINTER_UP += PointerHandler::Of<&UIElement_BtnNOS::ON_POINTER_UP>(this);
  } else {
    engine::Debug::LogError("UIElement_BtnNOS -> Awake -> no touch area on " +
                            gameObject()->name());
  }
  _fRemainningNOS = 1.0f;
}

void UIElement_BtnNOS::Start() {
  if (GM_Action* actions = Hub()) {
    actions->OnCarReferentCurrentChange +=
        CarHandler::Of<&UIElement_BtnNOS::OnCarReferentCurrentChange>(this);
    actions->OnWorldStateChange += StateHandler::Of<&UIElement_BtnNOS::OnWorldStateChange>(this);
    actions->OnPlayerDie += DieHandler::Of<&UIElement_BtnNOS::OnPlayerDie>(this);
    actions->OnInputHoldingChange +=
        HoldingHandler::Of<&UIElement_BtnNOS::OnInputHoldingChange>(this);
    _bSubscribed = true;
  } else {
    engine::Debug::LogError("UIElement_BtnNOS -> Start -> the game manager has no hub");
  }
  // The stored state starts as None, so this is a real transition: it raises OnNosStateChange and
  // shows the full image. It comes after subscribing but does not depend on the hub.
  set_eNosState(ENosState::Full);
  if (_currentCarSource) {
    // A car spawned before this Start raised its change event too early to be heard, so its
    // durations are fetched here.
    if (CarReferent* car = _currentCarSource()) TakeDurationsOf(*car);
  }
}

CarReferent* UIElement_BtnNOS::SpawnedCar() {
  GM* gm = GM::IfAlive();
  GM_Car* cars = gm ? gm->cars.Get() : nullptr;
  return cars ? cars->carReferentCurrent() : nullptr;
}

// Moves the gauge first, then tests for full, then draws. The order matters for a press at exactly
// 1: the drain brings it to, say, 0.995 before the test, which would otherwise end Running at
// once.
void UIElement_BtnNOS::FixedUpdate() {
  switch (_eNosStateValue) {
    case ENosState::Running:
      if (_fRemainningNOS > 0.0f) {
        // Can end slightly below zero, for example 0.003 - 0.005 = -0.002. The state changes on
        // the following step, when the gauge is found to be no longer positive.
        _fRemainningNOS -= _fRunningSpeed();
      } else {
        ThrowIfUseTypeUnknown();
        // Hold type waits in None, where nothing refills, until the release starts charging; Click
        // type has no release to wait for and charges at once.
        set_eNosState(_eNosUseType == ENosUseType::Hold ? ENosState::None : ENosState::Charging);
      }
      break;
    case ENosState::Charging:
      if (_fRemainningNOS < 1.0f) _fRemainningNOS += _fChargingSpeed();
      break;
    case ENosState::None:
    case ENosState::Full:
      break;
  }
  if (_fRemainningNOS >= 1.0f) set_eNosState(ENosState::Full);
  SetFill(_fRemainningNOS);
}

void UIElement_BtnNOS::OnDestroy() {
  if (UIInputController* input = _inputNOS.Get()) {
    input->ON_POINTER_DOWN -= PointerHandler::Of<&UIElement_BtnNOS::ON_POINTER_DOWN>(this);
    input->ON_POINTER_UP -= PointerHandler::Of<&UIElement_BtnNOS::ON_POINTER_UP>(this);
  }
  if (!_bSubscribed) return;
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->OnCarReferentCurrentChange -=
      CarHandler::Of<&UIElement_BtnNOS::OnCarReferentCurrentChange>(this);
  actions->OnWorldStateChange -= StateHandler::Of<&UIElement_BtnNOS::OnWorldStateChange>(this);
  actions->OnPlayerDie -= DieHandler::Of<&UIElement_BtnNOS::OnPlayerDie>(this);
  actions->OnInputHoldingChange -=
      HoldingHandler::Of<&UIElement_BtnNOS::OnInputHoldingChange>(this);
}

// ---- helpers

void UIElement_BtnNOS::TakeDurationsOf(const CarReferent& car) {
  const ShopItemStaticData& record = car.shopItemStaticData;
  // Both values are later divisors, so both must be positive. One bad value rejects the pair: 5 /
  // 0 keeps both previous durations.
  if (record.iNOSDurationConsuming <= 0 || record.iNOSDurationCharging <= 0) {
    engine::Debug::LogError(engine::Format(
        "UIElement_BtnNOS -> car {0} has nitro durations {1} / {2}; keeping {3} / {4}",
        record.iShopItemId, record.iNOSDurationConsuming, record.iNOSDurationCharging,
        _fNosDurationRunning, _fNosDurationCharging));
    return;
  }
  _fNosDurationRunning = static_cast<float>(record.iNOSDurationConsuming);
  _fNosDurationCharging = static_cast<float>(record.iNOSDurationCharging);
}

void UIElement_BtnNOS::RaiseUpHolding(bool holding) {
  GM_Action* actions = Hub();
  if (!actions) return;
  // Clears the flag when the scope ends, even if a listener throws; a flag left set would make the
  // button ignore the player's Up from then on.
  struct RaisingScope {
    bool& flag;
    explicit RaisingScope(bool& f) : flag(f) { flag = true; }
    ~RaisingScope() { flag = false; }
  } scope(_bRaisingUp);
  actions->OnInputHoldingChange.Invoke(EDirection::Up, holding);
}

void UIElement_BtnNOS::SetFullImageShown(bool shown) {
  if (engine::Image* image = _imgNOSFull.Get()) image->gameObject()->SetActive(shown);
}

void UIElement_BtnNOS::SetFill(float amount) {
  if (engine::Image* image = _imgNOSFill.Get()) image->set_fillAmount(amount);
}

// The use type is an authored field, so it may hold a value outside the enum; callers check it
// before choosing a branch by type.
void UIElement_BtnNOS::ThrowIfUseTypeUnknown() const {
  if (_eNosUseType != ENosUseType::Click && _eNosUseType != ENosUseType::Hold) {
    throw engine::ArgumentOutOfRangeException("");
  }
}
