/*
 * Builds the pieces of the obstacle world from engine and gameplay components. AddWorldObstacles
 * creates one holder object and passes it to a builder per group of pieces; each builder makes its
 * objects through Piece, shapes them with Box and Painted where needed, and adds the gameplay
 * component, wired to the objects it works with. RegisterObstacleTemplates has to run before the
 * world is built, because the spawner's builder looks up the rock and ball templates by name.
 */
#include "content/worlds/layouts/ObstacleWorld.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/obstacles/AuthoringMarkers.h"
#include "gameplay/obstacles/ColliderContacter3D.h"
#include "gameplay/obstacles/FadeMethod.h"
#include "gameplay/obstacles/FadingObstacle.h"
#include "gameplay/obstacles/LethalObstacle.h"
#include "gameplay/obstacles/MovableObstacle.h"
#include "gameplay/obstacles/PushableObstacle.h"
#include "gameplay/obstacles/Spawner.h"
#include "gameplay/obstacles/TriggerAnimation.h"
#include "gameplay/obstacles/WayMover.h"
#include "gameplay/obstacles/WayPath.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Piece(GameObject& parent, std::string name, const Vector3& at) {
  GameObject* go = GameObject::Create(std::move(name), parent.transform());
  // The object is parented first and then placed in world space, so a child's coordinates are not
  // offsets: SpawnPoint_0 stands at x 12, not at 24, although its parent is at x 12 too.
  go->transform()->set_position(at);
  return go;
}

engine::BoxCollider* Box(GameObject& go, const Vector3& size, bool trigger = false) {
  return go.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& c) {
    c.set_size(size);
    c.set_isTrigger(trigger);
  });
}

void Painted(GameObject& go, const char* material) {
  // Each call makes a material of its own in the same grey; only the name differs between pieces.
  auto shared = std::make_shared<engine::Material>(material, nullptr);
  shared->set_color({0.6f, 0.6f, 0.6f, 1.0f});
  go.AddComponent<engine::MeshRenderer>(
      [&](engine::MeshRenderer& r) { r.set_sharedMaterial(shared); });
}

// Rocks and balls drop beside the track every 5 s, from 2 s on.
void AddSpawner(GameObject& parent) {
  GameObject* go = Piece(parent, "Spawner", {12, 0, 10});
  GameObject* left = Piece(*go, "SpawnPoint_0", {12, 6, 5});
  GameObject* right = Piece(*go, "SpawnPoint_1", {12, 6, 15});
  go->AddComponent<k3stor::Spawner>([&](k3stor::Spawner& s) {
    s.objectToSpawns = {engine::Templates::Find(kObstacleRockTemplate),
                        engine::Templates::Find(kObstacleBallTemplate)};
    s.spawnPoints = {left->transform(), right->transform()};
    s.spawnDelay = 2.0f;
  });
}

// A kinematic crate on the racing line: the first touch frees it.
void AddPushable(GameObject& parent) {
  GameObject* go = Piece(parent, "PushableCrate", kObstacleCrateAt);
  // Half of 1.5 is the 0.75 in kObstacleCrateAt's height, so the crate's underside rests at y 0; a
  // new size needs a new height there.
  Box(*go, {1.5f, 1.5f, 1.5f});
  Painted(*go, "Crate");
  auto* body = go->AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) {
    b.set_mass(20.0f);
    b.set_isKinematic(true);
  });
  go->AddComponent<k3stor::PushableObstacle>([&](k3stor::PushableObstacle& p) { p.rb = body; });
}

// A block that crosses the track and back along three waypoints.
void AddWayMover(GameObject& parent) {
  GameObject* pathObject = Piece(parent, "WayPath", {-10, 1, 35});
  auto* path = pathObject->AddComponent<k3stor::WayPath>();
  // All three points must exist before they are indexed below. Point 0 stays where AddWayPoint
  // leaves it; points 1 and 2 are placed explicitly, on the far side at x 10 and then 3 m further
  // along z.
  for (int i = 0; i < 3; ++i) path->AddWayPoint();
  path->wayPoints[1]->set_position({10, 1, 35});
  path->wayPoints[2]->set_position({10, 1, 38});
  GameObject* mover = Piece(parent, "WayMover", {-10, 1, 35});
  Box(*mover, {2, 2, 2});
  mover->AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.set_isKinematic(true); });
  mover->AddComponent<k3stor::WayMover>([&](k3stor::WayMover& m) {
    m.wayPath = path;
    m.moveSpeed = 4.0f;
  });
}

// A wall beside the track that fades away once hit and comes back.
void AddFading(GameObject& parent) {
  GameObject* go = Piece(parent, "FadingWall", kObstacleFadingWallAt);
  // The collider, the renderer and the contact relay sit on this child, while the fader and
  // FadingObstacle sit on the parent. The parent therefore needs the relay handed over to learn of
  // touches on the child.
  GameObject* solid = Piece(*go, "Solid", kObstacleFadingWallAt);
  Box(*solid, {6, 2, 1});
  Painted(*solid, "FadingWall");
  auto* relay = solid->AddComponent<k3stor::ColliderContacter3D>();
  auto* fader = go->AddComponent<k3stor::FadeMethod>();
  go->AddComponent<k3stor::FadingObstacle>([&](k3stor::FadingObstacle& f) {
    f._fDelay = 1.0f;
    f._fDelayReviveAfterDisappear = 3.0f;
    f._colliderContacter3D = relay;
    f._fadeMethod = fader;
  });
}

// A trigger across the track that fires a barrier's animation and a burst of sparks.
void AddTriggerAnimation(GameObject& parent) {
  GameObject* barrier = Piece(parent, "Barrier", {14, 1, 75});
  // The parameter's name has to equal animationName below, since the trigger component is given
  // the animation only as that string.
  barrier->AddComponent<engine::Animator>(
      [](engine::Animator& a) { a.AddParameter("Open", engine::AnimatorControllerParameterType::Trigger); });
  auto* sparks = Piece(*barrier, "Sparks", {14, 2, 75})
                     ->AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
                       p.set_playOnAwake(false);
                       p.set_loop(false);
                     });
  GameObject* go = Piece(parent, "TriggerAnimation", {0, 2, 70});
  // Centred at y 2, the volume covers x -15..15 and y 0..4, the course's track width from the
  // ground up.
  Box(*go, {30, 4, 1}, true);
  go->AddComponent<k3stor::TriggerAnimation>([&](k3stor::TriggerAnimation& t) {
    t.triggerStyle = k3stor::TriggerAnimation::TriggerStyle::AnimatorTrigger;
    t.animationName = "Open";
    t.triggerObject = barrier;
    t.particles = {sparks};
  });
}

// Spikes on the left of the track, between the third and fourth flag.
void AddLethal(GameObject& parent) {
  GameObject* go = Piece(parent, "LethalSpikes", kObstacleSpikesAt);
  // The volume covers x -12..-6, y 0..1 and z 98.5..101.5, which leaves 6 m to the racing line; a
  // new size or place must keep x 0 outside it.
  Box(*go, {6, 1, 3}, true);
  go->AddComponent<k3stor::LethalObstacle>();
}

// A shuttle, a spinner and a swinging gate on the right of the last stretch.
void AddMovables(GameObject& parent) {
  GameObject* a = Piece(parent, "Shuttle_A", {8, 1, 125});
  GameObject* b = Piece(parent, "Shuttle_B", {13, 1, 125});
  // The shuttle starts at point A's position. Both points are its siblings rather than its
  // children, so they stay put while it moves.
  GameObject* shuttle = Piece(parent, "Shuttle", {8, 1, 125});
  Box(*shuttle, {2, 2, 2});
  shuttle->AddComponent<k3stor::MovableObstacle>([&](k3stor::MovableObstacle& m) {
    m.currentMode = k3stor::MovableObstacle::Mode::Move;
    m.pointA = a->transform();
    m.pointB = b->transform();
    m.moveSpeed = 2.0f;
    m.waitTime = 0.5f;
  });
  GameObject* spin = Piece(parent, "Spinner", {11, 1, 140});
  Box(*spin, {6, 1, 0.5f});
  // The spinner runs entirely on the component's default values, and the swinging gate below
  // changes just continuousRotation, so new defaults in MovableObstacle alter both.
  spin->AddComponent<k3stor::MovableObstacle>();
  GameObject* swing = Piece(parent, "SwingGate", {11, 1, 150});
  Box(*swing, {6, 2, 0.5f});
  swing->AddComponent<k3stor::MovableObstacle>(
      [](k3stor::MovableObstacle& m) { m.continuousRotation = false; });
}

}  // namespace

void AddWorldObstacles(GameObject& root) {
  GameObject* obstacles = GameObject::Create("Obstacles", root.transform());
  obstacles->AddComponent<k3stor::LevelToolkit>();
  AddSpawner(*obstacles);
  AddPushable(*obstacles);
  AddWayMover(*obstacles);
  AddFading(*obstacles);
  AddTriggerAnimation(*obstacles);
  AddLethal(*obstacles);
  AddMovables(*obstacles);
}

// Colliders and bodies keep their default settings; the two templates differ in collider shape
// alone.
void RegisterObstacleTemplates() {
  engine::Templates::Register(kObstacleRockTemplate, [](GameObject& root) {
    root.AddComponent<engine::BoxCollider>();
    root.AddComponent<engine::Rigidbody>();
  });
  engine::Templates::Register(kObstacleBallTemplate, [](GameObject& root) {
    root.AddComponent<engine::SphereCollider>();
    root.AddComponent<engine::Rigidbody>();
  });
}

}  // namespace content
