/*
 * Steadies and pushes a wheel-collider car on each physics step, working from four ground probes.
 * The step reads the probes, adds gravity and push straight to the velocity, then converts the
 * local angles for the two balance torques. Separately, a stream watches the grounded state and
 * raises the car's event on a change, which locks or frees the roll axis. Components are looked up
 * in Awake, and those the step depends on are tested before use. Flight switches this component
 * off along with driving and wheels.
 */
#include "gameplay/vehicles/Car_Controller_Prometheus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/reactive/Observable.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/vehicles/Car_GroundedCheck.h"
#include "gameplay/vehicles/Car_MobileInput_Prometheus.h"
#include "gameplay/vehicles/Car_Stats_Controller_Prometheus.h"

namespace {
using GroundedHandler = engine::Event<bool>::Handler;

// An angle in degrees as a value in (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

bool Car_Controller_Prometheus::bIsGrounded() {
  const Car_GroundedCheck* probes = _carGroundedCheck.Get();
  // A car without the probe component counts as airborne.
  _bIsGroundedValue = probes && (probes->bRaycastFLHited || probes->bRaycastFRHited ||
                                 probes->bRaycastBLHited || probes->bRaycastBRHited);
  return _bIsGroundedValue;
}

int Car_Controller_Prometheus::iWheelGroundedCount() const {
  const Car_GroundedCheck* probes = _carGroundedCheck.Get();
  if (!probes) return 0;
  return int(probes->bRaycastFLHited) + int(probes->bRaycastFRHited) +
         int(probes->bRaycastBLHited) + int(probes->bRaycastBRHited);
}

void Car_Controller_Prometheus::Awake() {
  Car_Controller::Awake();
  _carReferentPrometheus = GetComponent<CarReferent_Prometheus>();
  _stats = GetComponent<Car_Stats_Controller_Prometheus>();
  _rb = GetComponent<engine::Rigidbody>();
  _prometheus = GetComponent<WheelCarDriveModel>();
  _mobileInputPrometheus = GetComponent<Car_MobileInput_Prometheus>();
  _carGroundedCheck = GetComponent<Car_GroundedCheck>();
  // Starts full, so the first lean also has to last the whole delay.
  _fDelayBalanceZCounter = _fDelayBalanceZ;
}

void Car_Controller_Prometheus::Start() {
  Car_Controller::Start();
  engine::Observable::EveryFixedUpdate()
      .Select([this] { return bIsGrounded(); })
      .DistinctUntilChanged()
      .Subscribe([this](bool grounded) {
        // The car's own event goes first, so the roll lock has already been switched when the
        // hub's listeners hear of the change.
        OnGroundedChangeTo(grounded);
        if (GM_Action* hub = GM::ActionsIfAlive()) hub->OnCarGroundedChange(grounded);
      })
      .AddTo(this);
  OnGroundedChangeTo +=
      GroundedHandler::Of<&Car_Controller_Prometheus::OnGroundedChangeToAction>(this);
  _groundedHandlerAttached = true;
  // Puts the centre of mass at the body's origin instead of where the colliders would place it.
  if (_rb) _rb->set_centerOfMass(engine::Vector3::zero());
}

void Car_Controller_Prometheus::OnDestroy() {
  Car_Controller::OnDestroy();
  if (!_groundedHandlerAttached || !GM::ActionsIfAlive()) return;
  OnGroundedChangeTo -=
      GroundedHandler::Of<&Car_Controller_Prometheus::OnGroundedChangeToAction>(this);
}

void Car_Controller_Prometheus::OnGroundedChangeToAction(bool grounded) {
  if (!_rb) return;
  // The Z axis is the car's own roll axis, whatever its heading.
  _rb->set_rotationLockSpace(engine::Space::Self);
  _rb->set_constraints(grounded ? engine::RigidbodyConstraints::None
                                : engine::RigidbodyConstraints::FreezeRotationZ);
}

void Car_Controller_Prometheus::FixedUpdate() {
  Car_Controller::FixedUpdate();
  const Car_GroundedCheck* probes = _carGroundedCheck.Get();
  if (!probes || !_rb) return;
  const bool fl = probes->bRaycastFLHited, fr = probes->bRaycastFRHited;
  const bool bl = probes->bRaycastBLHited, br = probes->bRaycastBRHited;

  // One lifted wheel is enough to add the extra pull. It is a velocity change per step, not scaled
  // by time: with a scale of 0.5, ten such steps add 5 to the downward speed.
  if (!(fl && fr && bl && br))
    _rb->set_velocity(_rb->velocity() + engine::Vector3::down() * _fGravityScale);
  PushBody();

  const engine::Vector3 euler = transform()->localEulerAngles();
  // Engine angles run from 0 to 360, so a slight backward lean reads as 350; as -10 it can be
  // compared with limits on both sides of zero.
  _v3LocalEulerAngle = engine::Vector3(Signed(euler.x), Signed(euler.y), Signed(euler.z));
  if (!_bForceBalance) return;

  const bool anyProbeHits = fl || fr || bl || br;
  BalancePitch(anyProbeHits);
  // True when the car rests on its left pair without the full right pair, or on right wheels
  // alone. A single diagonal, such as front left with back right, does not count, and neither do
  // four wheels down.
  const bool tilted = (fl && bl && !(fr && br)) || (!fl && !bl && (fr || br));
  BalanceRoll(tilted || !anyProbeHits);
}

// A direct push toward the shop speed; the backward push stops at a fixed speed.
void Car_Controller_Prometheus::PushBody() {
  if (!bApplyForceForward && !bApplyForceBackward) return;
  const Car_Stats_Controller_Prometheus* stats = _stats.Get();
  if (!stats) return;
  // The speed is read once, before either push, so with both flags set and the speed under both
  // limits the pushes cancel out. It is a magnitude, so rolling backward counts as speed too.
  const float speed = _rb->velocity().magnitude();
  // An acceleration of 100 adds 0.5 to the velocity per step, along the car's nose.
  const engine::Vector3 push =
      transform()->forward() * (float(stats->iCurrentAcceleration()) / kPushDivisor);
  if (bApplyForceForward && speed < float(stats->iCurrentMaxSpeed()))
    _rb->set_velocity(_rb->velocity() + push);
  if (bApplyForceBackward && speed < kBackwardSpeedLimit) _rb->set_velocity(_rb->velocity() - push);
}

void Car_Controller_Prometheus::BalancePitch(bool anyProbeHits) {
  const float x = _v3LocalEulerAngle.x;
  // Any wheel contact ends the pitch correction, so slopes and ramps do not set it off.
  if (anyProbeHits || (x <= kPitchLimit && x >= -kPitchLimit)) {
    _bForcingX = false;
    return;
  }
  _bForcingX = true;
  // The torque opposes the lean: at 30 degrees it is negative, at -30 positive, and inside the
  // limit none is applied.
  const float torque = x > kPitchLimit ? -_fBalanceForceX : _fBalanceForceX;
  _rb->AddRelativeTorque(engine::Vector3(torque, 0, 0), engine::ForceMode::Acceleration);
}

// The roll torque starts once the car has leaned past the limit for the delay, and stops as soon
// as it is back within the limit.
void Car_Controller_Prometheus::BalanceRoll(bool tiltedOrAirborne) {
  const float z = _v3LocalEulerAngle.z;
  const bool leaning = z > kRollLimit || z < -kRollLimit;
  if (!leaning || !tiltedOrAirborne) {
    _bForcingZ = false;
    // Refilled whenever the lean ends, so short wobbles do not add up to the delay.
    _fDelayBalanceZCounter = _fDelayBalanceZ;
    return;
  }
  // With a delay of 0.5 and steps of 0.02, the torque begins after about 25 leaning steps in a
  // row.
  _fDelayBalanceZCounter -= engine::Time::deltaTime();
  if (_fDelayBalanceZCounter > 0.0f) return;
  _bForcingZ = true;
  const float torque = z > kRollLimit ? -_fBalanceForceZ : _fBalanceForceZ;
  _rb->AddRelativeTorque(engine::Vector3(0, 0, torque), engine::ForceMode::Acceleration);
}

void Car_Controller_Prometheus::OnFlyStart() {
  Car_Controller::OnFlyStart();
  SetFlyingParts(true);
}

void Car_Controller_Prometheus::OnFlyStop() {
  Car_Controller::OnFlyStop();
  SetFlyingParts(false);
}

// In flight the car is moved by the game: no physics step of its own, no driving, no wheels.
void Car_Controller_Prometheus::SetFlyingParts(bool flying) {
  // Disabling this component stops its FixedUpdate, and with it the added gravity, push and
  // balance torques, until flight ends.
  set_enabled(!flying);
  if (_prometheus) _prometheus->set_enabled(!flying);
  if (_mobileInputPrometheus) _mobileInputPrometheus->set_enabled(!flying);
  CarReferent_Prometheus* hub = _carReferentPrometheus.Get();
  // The parts above do not need the hub, so they are switched even when it is absent.
  if (!hub) return;
  if (hub->objWheelsParent) hub->objWheelsParent->SetActive(!flying);
  if (hub->colTrigger) hub->colTrigger->set_enabled(!flying);
  if (hub->col) hub->col->set_enabled(!flying);
}
