/*
 * Turns polled state into account lines by comparing each look with the one before. Look gathers
 * the pieces anew when the world has changed, lets Answers settle what earlier looks left open,
 * then tests the pieces for new contacts. A contact with a free gate only stores its world id and
 * time; Answers writes the line later, passing the id on to adWorld_ if an ad came up. Pieces hold
 * their objects by Ref and are checked before use, as the game may destroy them at any time.
 */
#include "app/WorldWatch.h"

#include <cmath>
#include <span>
#include <utility>

#include "app/SessionAccount.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/data/UserLocalData.h"
#include "gameplay/obstacles/FadingObstacle.h"
#include "gameplay/obstacles/LethalObstacle.h"
#include "gameplay/obstacles/MovableObstacle.h"
#include "gameplay/obstacles/PushableObstacle.h"
#include "gameplay/obstacles/TriggerAnimation.h"
#include "gameplay/obstacles/WayMover.h"
#include "gameplay/vehicles/PlayerTag.h"
#include "gameplay/world/GateToWorld.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/AdBridge.h"

namespace app {
namespace {

using Gameplay::Elements::Gate::GateToWorld;
using Gameplay::Elements::Gate::WorldManager;

WorldManager* LoadedWorld() {
  auto* generator = Gameplay::Level::LevelGenerator::TryGetInstance();
  return generator ? generator->worldManagerCurrent().Get() : nullptr;
}

bool LoadPending() {
  auto* generator = Gameplay::Level::LevelGenerator::TryGetInstance();
  return generator && generator->isLoadPending();
}

bool AdShowing() {
  Brix::AdBridge* ads = Brix::AdBridge::TryGetInstant();
  return ads && ads->IsAnyUnitShowing();
}

// What a set-off trigger does, by its style.
std::string TriggerEffect(const k3stor::TriggerAnimation& trigger) {
  using Style = k3stor::TriggerAnimation::TriggerStyle;
  // The text is built once, when the piece is collected, so it must allow for a trigger without an
  // object.
  const std::string target = trigger.triggerObject ? trigger.triggerObject->name() : "nothing";
  switch (trigger.triggerStyle) {
    case Style::Particle:
      return "set off, particles played";
    case Style::AnimatorTrigger:
    case Style::AnimatorBool:
      return "set off, " + target + " plays " + trigger.animationName;
    case Style::PhysicsBody:
      return "set off, " + target + " released";
    case Style::SceneObject:
      return "set off, " + target + " shown";
  }
  return "set off";
}

}  // namespace

void WorldWatch::Look(float seconds) {
  now_ = seconds;
  WorldManager* world = LoadedWorld();
  const bool changed = world != world_.Get();
  if (changed) {
    world_ = world;
    // Only the pieces go with the old world. The touched gate and ad ids stay, since this very
    // change may be the answer they wait for.
    pieces_.clear();
    if (world) Collect(*world);
  }
  // Runs before the pieces are looked at, so a gate touched in this look is first judged in the
  // next one.
  Answers(seconds, changed);
  // Uses the busy flag from the end of the last look: a gate that starts a load or an ad on
  // contact could already be busy now, and its own touch would then read as ignored.
  for (Piece& piece : pieces_) LookAt(piece, busyBefore_);
  busyBefore_ = GateToWorld::IsBusy();
}

void WorldWatch::Collect(WorldManager& world) {
  const engine::GameObject& root = *world.gameObject();
  for (auto* each : root.GetComponentsInChildren<k3stor::LethalObstacle>(true))
    Add(Kind::Lethal, each->gameObject(), each->gameObject(), "");
  for (auto* each : root.GetComponentsInChildren<k3stor::PushableObstacle>(true)) {
    Add(Kind::Pushable, each->gameObject(), each->gameObject(), "knocked loose");
    pieces_.back().body = each->rb;
    // A piece with no body, or one already moving freely, starts out loose and so is not reported
    // as knocked loose.
    pieces_.back().loose = !each->rb || !each->rb->isKinematic();
  }
  for (auto* each : root.GetComponentsInChildren<k3stor::TriggerAnimation>(true))
    Add(Kind::Trigger, each->gameObject(), each->gameObject(), TriggerEffect(*each));
  for (auto* each : root.GetComponentsInChildren<k3stor::FadingObstacle>(true)) {
    // The box is taken from the contacter's object while the name comes from the obstacle. With no
    // contacter the box is null and no touch is seen.
    engine::GameObject* solid =
        each->_colliderContacter3D ? each->_colliderContacter3D->gameObject() : nullptr;
    Add(Kind::Fading, each->gameObject(), solid, "hit, fades away");
  }
  for (auto* each : root.GetComponentsInChildren<k3stor::WayMover>(true))
    Add(Kind::Mover, each->gameObject(), each->gameObject(), "ran into the car");
  for (auto* each : root.GetComponentsInChildren<k3stor::MovableObstacle>(true))
    Add(Kind::Mover, each->gameObject(), each->gameObject(), "ran into the car");
  for (auto* each : root.GetComponentsInChildren<GateToWorld>(true)) {
    Add(Kind::Gate, each->gameObject(), each->gameObject(), "");
    // Relies on Add having just pushed this gate's piece to the back.
    pieces_.back().gate = each;
  }
}

void WorldWatch::Add(Kind kind, engine::GameObject* object, engine::GameObject* boxOwner,
                     std::string what) {
  Piece piece;
  piece.kind = kind;
  piece.object = object;
  piece.box = boxOwner ? boxOwner->GetComponent<engine::BoxCollider>() : nullptr;
  piece.what = std::move(what);
  pieces_.push_back(std::move(piece));
}

bool WorldWatch::PlayerTouches(const engine::BoxCollider& box) {
  // Tested at each look, because pieces are gathered once per world and may be switched on or off
  // later.
  if (!box.enabled() || !box.gameObject()->activeInHierarchy()) return false;
  const engine::Transform& at = *box.transform();
  // The margin is added after scaling, so it stays in world units: a side of 2 at scale 1.5 gives
  // 3 * 0.5 + 0.1 = 1.6.
  const engine::Vector3 half = engine::Vector3::Scale(box.size(), at.lossyScale()) * 0.5f +
                               engine::Vector3(kTouchMargin, kTouchMargin, kTouchMargin);
  const int count = engine::Physics::OverlapBoxNonAlloc(
      at.TransformPoint(box.center()), half, std::span(found_), at.rotation(),
      engine::Physics::AllLayers, engine::QueryTriggerInteraction::Collide);
  for (int i = 0; i < count; ++i) {
    if (found_[static_cast<size_t>(i)]->CompareTag(kPlayerTag)) return true;
  }
  return false;
}

void WorldWatch::LookAt(Piece& piece, bool busyBefore) {
  const engine::GameObject* object = piece.object.Get();
  if (!object) return;
  if (piece.kind == Kind::Pushable) {
    const engine::Rigidbody* body = piece.body.Get();
    // Pushables are judged by their body, not by touch: the first look that finds it no longer
    // kinematic reports it, once.
    if (!piece.loose && body && !body->isKinematic()) {
      piece.loose = true;
      account_.Obstacle(object->name(), piece.what);
    }
    return;
  }
  const engine::BoxCollider* box = piece.box.Get();
  const bool touching = box && PlayerTouches(*box);
  const bool began = touching && !piece.touching;
  // Stored before the filters below, so one unbroken contact counts as a single beginning, even
  // for a gate that is disabled when first touched.
  piece.touching = touching;
  if (!began || piece.kind == Kind::Lethal) return;
  if (piece.kind != Kind::Gate) {
    account_.Obstacle(object->name(), piece.what);
    return;
  }
  const GateToWorld* gate = piece.gate.Get();
  if (!gate || gate->IsWorldCommingSoon || !gate->isActiveAndEnabled()) return;
  if (busyBefore) {
    account_.Gate(gate->WorldId(), "touched while a load or an ad is under way, ignored");
  } else if (touchedWorld_ < 0) {
    touchedWorld_ = gate->WorldId();
    touchedAt_ = now_;
  }
}

void WorldWatch::Answers(float seconds, bool worldChanged) {
  // A load may start and finish between two looks and no longer be pending; the changed world
  // still gives it away.
  const bool loading = worldChanged || LoadPending();
  const bool ad = AdShowing();
  if (touchedWorld_ >= 0) {
    const int id = touchedWorld_;
    const Data::UserLocalData& record = *Data::UserLocalData::Instance();
    if (loading) {
      account_.Gate(id, "touched, the world is unlocked, loading it");
      touchedWorld_ = -1;
    } else if (ad) {
      account_.Gate(id, "touched, the world is locked, a rewarded ad shown");
      touchedWorld_ = -1;
      adWorld_ = id;
      // Clears the end time of an earlier ad, so the wait starts afresh when this one closes.
      adEndedAt_ = -1;
    } else if (seconds - touchedAt_ > kGateAnswerSeconds) {
      // A gate touched at 10.0 s may still be answered at 10.5 s; the first look after that gives
      // up.
      account_.Gate(id, record.GetWorldData(id) ? "touched, nothing came of it"
                                                : "touched, the world has no saved row, stays "
                                                  "locked");
      touchedWorld_ = -1;
    }
  }
  if (adWorld_ < 0 || ad) return;
  // The first look without the ad starts the second wait. If that is at 42.0 s, a load seen by
  // 42.5 s counts as the ad watched, and none by then as not watched.
  if (adEndedAt_ < 0) adEndedAt_ = seconds;
  if (loading) {
    account_.Gate(adWorld_, "the rewarded ad was watched, loading the world");
    adWorld_ = -1;
  } else if (seconds - adEndedAt_ > kGateAnswerSeconds) {
    account_.Gate(adWorld_, "the rewarded ad was not watched, the world stays locked");
    adWorld_ = -1;
  }
}

bool WorldWatch::HasObstacles() const {
  for (const Piece& piece : pieces_) {
    if (piece.kind != Kind::Gate) return true;
  }
  return false;
}

bool WorldWatch::HasGates() const {
  for (const Piece& piece : pieces_) {
    if (piece.kind == Kind::Gate) return true;
  }
  return false;
}

std::string WorldWatch::LethalNear(const engine::Vector3& at) const {
  for (const Piece& piece : pieces_) {
    const engine::BoxCollider* box = piece.box.Get();
    if (piece.kind != Kind::Lethal || !box || !piece.object) continue;
    // Works in the box's own frame, so a rotated box needs no special care. With size.x of 4,
    // local x may lie from -4 to 4. The first match in collection order is returned, which need
    // not be the nearest.
    const engine::Vector3 local = box->transform()->InverseTransformPoint(at) - box->center();
    const engine::Vector3& size = box->size();
    if (std::fabs(local.x) <= size.x / 2 + kLethalMargin &&
        std::fabs(local.y) <= size.y / 2 + kLethalMargin &&
        std::fabs(local.z) <= size.z / 2 + kLethalMargin)
      return piece.object->name();
  }
  return "";
}

}  // namespace app
