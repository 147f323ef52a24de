/*
 * Drives two audio sources independently. The run source gets its volume and pitch from the body's
 * speed every physics step, while the idle source is faded by input events through a tween that is
 * replaced whenever the direction of the fade changes.
 */
#include "gameplay/vehicles/Car_Sound_Controller.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent.h"

namespace {
using HoldHandler = engine::Event<EDirection, bool>::Handler;
}  // namespace

void Car_Sound_Controller::Awake() {
  _rb = GetComponent<engine::Rigidbody>();
  _carReferent = GetComponent<CarReferent>();
}

void Car_Sound_Controller::Start() {
  GM::Instant()->actions->OnInputHoldingChange +=
      HoldHandler::Of<&Car_Sound_Controller::OnInputHoldingChange>(this);
  _subscribed = true;
}

void Car_Sound_Controller::OnDestroy() {
  if (!_subscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive())
    actions->OnInputHoldingChange -=
        HoldHandler::Of<&Car_Sound_Controller::OnInputHoldingChange>(this);
}

void Car_Sound_Controller::FixedUpdate() {
  if (!_rb || !_carReferent || !_audioSourceCarRun) return;
  // A shop row without a top speed leaves the run sound silent rather than undefined.
  const int maxSpeed = _carReferent->shopItemStaticData.iMaxSpeed;
  // At half the top speed, say 20 of 40, x is 0.5, so the volume is 0.5 and the pitch 1.5. The
  // magnitude has no sign, so reversing sounds like driving forward, and x is not capped here
  // above top speed.
  const float x = maxSpeed > 0 ? _rb->velocity().magnitude() / static_cast<float>(maxSpeed) : 0.0f;
  _audioSourceCarRun->set_volume(x);
  _audioSourceCarRun->pitch = 3.0f * x;
}

void Car_Sound_Controller::OnInputHoldingChange(EDirection dir, bool holding) {
  switch (dir) {
    case EDirection::Left:
    case EDirection::Right:
      return;
    case EDirection::Up:
      _bAccelerating = holding;
      holding ? SlowTurnOffAudioIdle() : SlowTurnOnAudioIdle();
      return;
    case EDirection::Down:
      // Press and release of Down both bring the idle sound back, and _bAccelerating stays as it
      // was.
      SlowTurnOnAudioIdle();
      return;
  }
  // Every known direction returns above, so this is reached only by a value outside the enum's
  // four.
  throw engine::ArgumentOutOfRangeException("dir");
}

void Car_Sound_Controller::SlowTurnOffAudioIdle() { FadeIdleTo(0.0f); }
void Car_Sound_Controller::SlowTurnOnAudioIdle() { FadeIdleTo(1.0f); }

const std::string& Car_Sound_Controller::FadeId() {
  // The id is built once and then reused, so a later fade can find and kill the earlier one.
  if (_fadeId.empty()) _fadeId = engine::Format("{0}Car_Sound_Controller", GetInstanceID());
  return _fadeId;
}

void Car_Sound_Controller::FadeIdleTo(float volume) {
  const std::string& id = FadeId();
  // The old fade goes first; otherwise two tweens would set the volume against each other.
  engine::Tweens::Kill(id);
  engine::AudioSource* idle = _audioSourceCarIdle.Get();
  if (!idle) return;
  // Starting from the present volume avoids a jump: a fade-out broken off at 0.4 rises again from
  // 0.4. The callback holds the source reference instead of this component and checks it on every
  // tick, so it does not depend on either still existing.
  engine::Tweens::Value(idle->volume(), volume, _fDotweenDuration,
                        [source = _audioSourceCarIdle](float v) {
                          if (engine::AudioSource* s = source.Get()) s->set_volume(v);
                        })
      .SetId(id);
}
