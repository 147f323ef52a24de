/*
 * Writes the player's held directions into the kart's MobileInput, found through the hub on every
 * use. Pedals change at once, and a release starts a routine that works against the remaining
 * motion until the truncated forward speed reaches zero. Steering goes through a tween instead,
 * and a death stops the routines and ignores the pedal buttons for a short time.
 */
#include "gameplay/vehicles/Car_MobileInput_Kart.h"

#include <cmath>

#include "drivemodels/MobileInput.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/flow/GM_Sound.h"
#include "gameplay/vehicles/CarReferent_Kart.h"

void Car_MobileInput_Kart::Awake() {
  Car_MobieInput::Awake();
  _carReferent = GetComponent<CarReferent_Kart>();
  // The instance id keeps the tween id apart from other karts', so killing this kart's steering
  // leaves theirs running.
  _steerTweenId = "Car_MobieInput" + std::to_string(GetInstanceID());
}

// A hub added after this part is taken here.
void Car_MobileInput_Kart::Start() {
  if (!_carReferent) _carReferent = GetComponent<CarReferent_Kart>();
  Car_MobieInput::Start();
}

void Car_MobileInput_Kart::OnDestroy() {
  Car_MobieInput::OnDestroy();
  // The steering tween's callback captures this object, so it must not outlive it.
  engine::Tweens::Kill(_steerTweenId);
}

MobileInput* Car_MobileInput_Kart::Input() const {
  const CarReferent_Kart* hub = _carReferent.Get();
  return hub ? hub->mobileInput.Get() : nullptr;
}

float Car_MobileInput_Kart::WholeForwardSpeed() const {
  const CarReferent_Kart* hub = _carReferent.Get();
  const engine::Rigidbody* rb = hub ? hub->rb.Get() : nullptr;
  // Without a body the speed reads as zero, which also ends a waiting pedal routine.
  if (!rb) return 0.0f;
  // Truncation turns 0.9 and -0.9 alike into zero, so the routines finish once the kart is slower
  // than one unit instead of chasing an exact standstill.
  return std::trunc(engine::Vector3::Dot(rb->velocity(), hub->transform()->forward()));
}

void Car_MobileInput_Kart::StopAutoBrake() {
  if (_autoBrake) StopRoutine(_autoBrake);
  // Emptying the handle makes a second stop harmless.
  _autoBrake = {};
}

void Car_MobileInput_Kart::StopAutoThrottle() {
  if (_autoThrottle) StopRoutine(_autoThrottle);
  _autoThrottle = {};
}

// A press stops both automatic routines: the player has the pedals again.
void Car_MobileInput_Kart::OnDirUp(bool holding) {
  // During the lock both presses and releases are dropped, not stored for later.
  if (_bDeathFlag) return;
  MobileInput* input = Input();
  if (!input) return;
  input->_bAccelerate = holding;
  if (holding) {
    StopAutoBrake();
    StopAutoThrottle();
    input->set_bBrake(false);
    return;
  }
  // A routine from an earlier release is stopped first, so at most one automatic brake runs.
  StopAutoBrake();
  _autoBrake = StartRoutine(IEOnDirUpHold());
}

void Car_MobileInput_Kart::OnDirDown(bool holding) {
  if (_bDeathFlag) return;
  MobileInput* input = Input();
  if (!input) return;
  input->set_bBrake(holding);
  if (holding) {
    StopAutoThrottle();
    input->_bAccelerate = false;
    return;
  }
  StopAutoThrottle();
  _autoThrottle = StartRoutine(IEOnDirDownHold());
}

engine::Routine Car_MobileInput_Kart::IEOnDirUpHold() {
  // The brake goes on even when the kart stands or rolls backward; the loop is then skipped and
  // the brake comes off again below.
  if (MobileInput* input = Input()) input->set_bBrake(true);
  if (GM* gm = GM::IfAlive()) {
    if (GM_Sound* sound = gm->sound.Get()) sound->PlaySound(EAudioSound::SFX_BrakeSqueal, false);
  }
  while (WholeForwardSpeed() > 0.0f) co_await engine::WaitForEndOfFrame{};
  // The source is looked up again because it may have changed during the waits.
  if (MobileInput* input = Input()) input->set_bBrake(false);
}

engine::Routine Car_MobileInput_Kart::IEOnDirDownHold() {
  // Throttle works against a backward roll: at -3 it stays on, and at -0.8, truncated to zero, it
  // goes off.
  if (MobileInput* input = Input()) input->_bAccelerate = true;
  while (WholeForwardSpeed() < 0.0f) co_await engine::WaitForEndOfFrame{};
  if (MobileInput* input = Input()) input->_bAccelerate = false;
}

// A press tween always starts from 0, a release tween from the full turn.
void Car_MobileInput_Kart::TweenTurn(float from, float to) {
  // Left and Right share the id, so a new turn replaces the running one and two tweens never write
  // the turn input together.
  engine::Tweens::Kill(_steerTweenId);
  engine::Tweens::Value(from, to, _fSmooth,
                        [this](float value) {
                          if (MobileInput* input = Input()) input->_fTurnInput = value;
                        })
      .SetId(_steerTweenId)
      .SetTarget(this);
}

void Car_MobileInput_Kart::OnDirLeft(bool holding) {
  holding ? TweenTurn(0.0f, -1.0f) : TweenTurn(-1.0f, 0.0f);
}

void Car_MobileInput_Kart::OnDirRight(bool holding) {
  holding ? TweenTurn(0.0f, 1.0f) : TweenTurn(1.0f, 0.0f);
}

void Car_MobileInput_Kart::OnPlayerDie() {
  engine::Debug::Log("Car_MobieInput -> OnPlayerDie 0");
  _bDeathFlag = true;
  // A routine left running would still write to its pedal on ending, so both stop before the
  // pedals are cleared.
  StopAutoBrake();
  StopAutoThrottle();
  if (MobileInput* input = Input()) {
    input->_bAccelerate = false;
    input->set_bBrake(false);
  }
  // The lock covers the pedals alone; OnDirLeft and OnDirRight do not look at the flag.
  engine::Tweens::DelayedCall(kDeathInputLockSeconds, [this] { _bDeathFlag = false; }, true)
      .SetTarget(this);
}
