/*
 * Turns game-wide events into actions on one car. Start attaches the handlers to the action hub
 * and the trigger contacter, and OnDestroy detaches the same set. Each physics step compares the
 * car's heading with the current way marker, and a separate stream reports the result only when it
 * flips. Nitro, Fly and Gravity events end in virtual methods, so a drive model changes the effect
 * without touching the routing. Two marker references carry the state between events: the one in
 * force and the one to return to after a death.
 */
#include "gameplay/vehicles/Car_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reactive/Observable.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/flow/GM_Camera.h"
#include "game/flow/GM_Sound.h"
#include "gameplay/pool/PoolObjects.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/vehicles/ColliderContacter3D.h"
#include "gameplay/vehicles/MapWayDirection.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"

namespace {
using ItemHandler = engine::Event<EItemType, EItemAction>::Handler;
using NosHandler = engine::Event<ENosState, ENosState>::Handler;
using DieHandler = engine::Event<>::Handler;
using FlagHandler =
    engine::Event<Gameplay::Elements::CheckPoint*, Gameplay::Elements::CheckPoint*>::Handler;
using MarkerHandler = engine::Event<MapWayDirection*>::Handler;
using TriggerHandler = engine::Event<engine::Collider*>::Handler;
constexpr double kRadToDeg = 57.29577951308232;
}  // namespace

float Car_Controller::AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
  // The products are taken in double, so squares of very large or very small float components
  // neither overflow nor vanish.
  const double lengths = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z) *
                         std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
  if (lengths < 1e-15) return 0.0f;
  const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
  // Rounding can push the ratio of parallel vectors just past 1, where acos gives NaN, hence the
  // clamp. For (0,0,1) and (1,0,0) the dot is 0 and the result 90, which does not exceed the
  // default wrong-way limit of 90.
  return static_cast<float>(std::acos(std::clamp(dot / lengths, -1.0, 1.0)) * kRadToDeg);
}

void Car_Controller::Awake() {
  if (!_carReferent) _carReferent = GetComponent<CarReferent>();
}

void Car_Controller::Start() {
  GM* gm = GM::Instant();
  GM_Action& actions = *gm->actions;
  actions.OnPlayerUseItem += ItemHandler::Of<&Car_Controller::OnPlayerUseItem>(this);
  actions.OnNosStateChange += NosHandler::Of<&Car_Controller::OnNosStateChange>(this);
  actions.OnPlayerDie += DieHandler::Of<&Car_Controller::OnPlayerDie>(this);
  actions.OnPlayerReachCheckPoint +=
      FlagHandler::Of<&Car_Controller::OnPlayerReachCheckPoint>(this);
  actions.OnCarReachMapWayDirection +=
      MarkerHandler::Of<&Car_Controller::OnCarReachMapWayDirection>(this);
  if (_carReferent && _carReferent->colliderTrigger)
    _carReferent->colliderTrigger->OnActionTriggerEnter +=
        TriggerHandler::Of<&Car_Controller::OnActionTriggerEnter>(this);
  // Tells OnDestroy that there is something to detach; a car destroyed before Start leaves it
  // false.
  _subscribed = true;
  if (gm->camera) gm->camera->SwitchBodyFollowOffset(_iCameraOffsetIndex);
  // The first value always passes DistinctUntilChanged, so listeners also hear the initial state,
  // not just later flips.
  engine::Observable::EveryFixedUpdate()
      .Select([this] { return bIsWrongWay; })
      .DistinctUntilChanged()
      .Subscribe([](bool wrongWay) {
        if (GM_Action* hub = GM::ActionsIfAlive()) hub->OnWrongWayChangeTo(wrongWay);
      })
      .AddTo(this);
}

void Car_Controller::OnDestroy() {
  if (!_subscribed) return;
  // The hub can go before the car at shutdown, so it is asked for without assuming it still
  // exists.
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->OnPlayerUseItem -= ItemHandler::Of<&Car_Controller::OnPlayerUseItem>(this);
  actions->OnNosStateChange -= NosHandler::Of<&Car_Controller::OnNosStateChange>(this);
  actions->OnPlayerDie -= DieHandler::Of<&Car_Controller::OnPlayerDie>(this);
  actions->OnPlayerReachCheckPoint -=
      FlagHandler::Of<&Car_Controller::OnPlayerReachCheckPoint>(this);
  actions->OnCarReachMapWayDirection -=
      MarkerHandler::Of<&Car_Controller::OnCarReachMapWayDirection>(this);
  if (_carReferent && _carReferent->colliderTrigger)
    _carReferent->colliderTrigger->OnActionTriggerEnter -=
        TriggerHandler::Of<&Car_Controller::OnActionTriggerEnter>(this);
}

void Car_Controller::FixedUpdate() {
  MapWayDirection* marker = _mapWayDirectionCurrent.Get();
  // Without a marker the last angle and wrong-way flag stay as they were.
  if (!marker) return;
  fAngle = AngleBetween(transform()->forward(), marker->transform()->forward());
  bIsWrongWay = fAngle > fAngleWongWay;
}

engine::Routine Car_Controller::IENosChangeToNormal() { co_return; }

void Car_Controller::OnFlyStart() { SetFlying(true); }
void Car_Controller::OnFlyStop() { SetFlying(false); }

void Car_Controller::SetFlying(bool flying) {
  // Cars of the TCCA pack keep their physics and colliders during Fly.
  if (!_carReferent || _carReferent->eCarPack == ECarPack::TCCA) return;
  if (engine::Rigidbody* rb = _carReferent->rb.Get()) {
    rb->set_useGravity(!flying);
    // A kinematic body ignores forces and gravity, so physics does not pull the car down while it
    // flies.
    rb->set_isKinematic(flying);
  }
  if (_carReferent->colliderTrigger) _carReferent->colliderTrigger->set_enabled(!flying);
  if (_carReferent->col) _carReferent->col->set_enabled(!flying);
}

void Car_Controller::OnPlayerUseItem(EItemType item, EItemAction action) {
  // Other items leave before the action is looked at, so the exception below can only come from a
  // Gravity or Fly event whose action is neither Start nor Stop.
  if (item != EItemType::Gravity && item != EItemType::Fly) return;
  const bool gravity = item == EItemType::Gravity;
  switch (action) {
    case EItemAction::Start:
      gravity ? OnGravityBoosterStart() : OnFlyStart();
      return;
    case EItemAction::Stop:
      gravity ? OnGravityBoosterStop() : OnFlyStop();
      return;
  }
  throw engine::ArgumentOutOfRangeException("action");
}

void Car_Controller::OnNosStateChange(ENosState /*from*/, ENosState to) {
  switch (to) {
    case ENosState::None:
    case ENosState::Charging:
      // Both states mean that nitro is over. Full changes nothing, because a filled tank does not
      // affect driving.
      NosChangeToNormal();
      return;
    case ENosState::Running:
      OnNosChangeToRunning();
      return;
    case ENosState::Full:
      return;
  }
}

void Car_Controller::NosChangeToNormal() {
  // A routine needs an active object to run on, so for an inactive car the end of nitro is
  // postponed rather than lost.
  if (gameObject()->activeInHierarchy()) {
    // Ending nitro now replaces a retry still waiting, which would otherwise start the routine a
    // second time.
    _nosRetry.Dispose();
    StartRoutine(IENosChangeToNormal());
    return;
  }
  RetryNosChangeToNormalLater();
}

// The retry runs on a frame stream owned by this component, so it keeps ticking while the car
// object is inactive and ends when the component is destroyed.
void Car_Controller::RetryNosChangeToNormalLater() {
  if (!_nosRetry.IsDisposed()) return;  // one pending retry is enough
  // Real time keeps the delay independent of the game's time scale: a retry asked for at 10.0 is
  // due at 10.2 even while the game is paused.
  const double due = engine::Time::realtimeAsDouble() + kNosRetrySeconds;
  _nosRetry = engine::Observable::EveryUpdate()
                  .Subscribe([this, due](auto) {
                    if (engine::Time::realtimeAsDouble() < due) return;
                    // Must come before the call below: if the car is still inactive, that call
                    // schedules a new retry, which is refused while this one counts as pending.
                    _nosRetry.Dispose();
                    NosChangeToNormal();
                  })
                  .AddTo(this);
}

void Car_Controller::OnPlayerDie() {
  // This car listens to the same event, so raising it also leads to its own NosChangeToNormal.
  if (GM_Action* actions = GM::ActionsIfAlive())
    actions->OnNosStateChange(ENosState::None, ENosState::Charging);
  // Goes back to the first marker met since the last checkpoint. After a checkpoint and then
  // markers A and B, a death restores A; with no marker since the checkpoint it becomes null and
  // the heading check pauses.
  _mapWayDirectionCurrent = _mapWPCache;
}

void Car_Controller::OnPlayerReachCheckPoint(Gameplay::Elements::CheckPoint* /*from*/,
                                             Gameplay::Elements::CheckPoint* /*to*/) {
  // Empties the cache so that the next marker reached becomes the new return point.
  _mapWPCache = nullptr;
}

void Car_Controller::OnCarReachMapWayDirection(MapWayDirection* marker) {
  if (!_mapWPCache) _mapWPCache = marker;
  _mapWayDirectionCurrent = marker;
}

// A contact counts only while the current world is running, and not with checkpoints or the
// player's own tagged parts.
bool Car_Controller::ContactCounts(engine::Collider* other) const {
  if (other->GetComponent<Gameplay::Elements::CheckPoint>()) return false;
  if (!GM::ActionsIfAlive()) return false;
  auto* loader = Gameplay::Level::LevelGenerator::TryGetInstance();
  auto* world = loader ? loader->worldManagerCurrent().Get() : nullptr;
  if (!world) return false;
  if (world->eWorldStateCurrent != Gameplay::Elements::Gate::EWorldState::Running) return false;
  return !other->CompareTag(kPlayerTag);
}

void Car_Controller::OnActionTriggerEnter(engine::Collider* other) {
  if (!ContactCounts(other)) return;
  if (GM_Sound* sound = GM::Instant()->sound.Get())
    sound->PlaySound(EAudioSound::SFX_CollisionImpact, false);
  // The effect appears on the other collider's surface, at the point nearest the trigger box, or
  // nearest the car's root when there is no box.
  const engine::Vector3 at = other->ClosestPoint(
      _carReferent->colTrigger ? _carReferent->colTrigger->transform()->position()
                               : transform()->position());
  CustomExtension::Generic::PoolObjects::Instant()->SpawnObject(_recyclePrefabContactVFX, at);
}
