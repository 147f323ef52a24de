/*
 * Each call of Drive reads the world, the saved flag and the car afresh and turns them into touch
 * areas held or released for that frame. The steps run in a fixed order: let go when there is
 * nothing to drive, tap to start while the world is in Prepare, pick an aim point on the current
 * stretch, back up if Stuck says so, otherwise steer by the heading error. Between calls it keeps
 * the deaths per stretch, the tap and reversing timers, and the gate found for the world.
 */
#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/GM.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Car.h"
#include "game/flow/GM_Flow.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/GateToWorld.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"

namespace app {
namespace {

constexpr float kDegrees = 57.2957795f;
using EWorldState = Gameplay::Elements::Gate::EWorldState;

// x goes first so that 0 is straight along +z and angles grow to the right: (0, 1) gives 0, (1, 0)
// gives 90.
float Heading(float x, float z) { return std::atan2(x, z) * kDegrees; }

}  // namespace

void Autopilot::OnDeath(int worldId, int savedFlag) { ++deaths_[{worldId, savedFlag}]; }

float Autopilot::LineOffset(int worldId, int savedFlag) const {
  const auto found = deaths_.find({worldId, savedFlag});
  // Looking up adds no entry. With three lines, 0, 1, 2 and 3 deaths pick entries 0, 1, 2 and 0
  // again: in kLines 3, -3, 0 and 3 metres.
  const int tries = found == deaths_.end() ? 0 : found->second;
  constexpr int kCount = static_cast<int>(std::size(kLines));
  // One index serves both arrays, so they must be equally long.
  static_assert(std::size(kObstacleLines) == std::size(kLines));
  return (obstacleWorld_ ? kObstacleLines : kLines)[tries % kCount];
}

void Autopilot::LetGo() {
  // Time off the road is not time stuck.
  stillSince_ = -1000.0f;
  for (const char* area : {"Up", "Down", "Left", "Right", "NOS"}) pad_.Release(area);
}

engine::Vector3 Autopilot::AimPoint(const engine::Vector3& car, const engine::Vector3& from,
                                    const engine::Vector3& to, float offset, float lookAhead) {
  engine::Vector3 along = to - from;
  along.y = 0;
  const float length = along.magnitude();
  // When both ends coincide there is no direction, and the division below would be by zero.
  if (length < 1e-3f) return to;
  along = along * (1.0f / length);
  const engine::Vector3 right{along.z, 0, -along.x};
  const engine::Vector3 rel = car - from;
  // Keeps the aim on the stretch: if it is 50 m long, a car 45 m along aims at 50, not 57.
  const float ahead = std::clamp(rel.x * along.x + rel.z * along.z + lookAhead, 0.0f, length);
  return from + along * ahead + right * offset;
}

void Autopilot::Drive(float seconds) {
  auto* generator = Gameplay::Level::LevelGenerator::TryGetInstance();
  auto* world = generator ? generator->worldManagerCurrent().Get() : nullptr;
  GM* gm = GM::IfAlive();
  Data::WorldDataDynamic* row = Data::UserLocalData::Instance()->WorldDynamicDataCurrent();
  if (!world || !gm || !row || !world->checkPointManager) return LetGo();
  // Nothing to press while the loading screen still covers the game.
  if (!gm->flow || gm->flow->eGMState() != EGMState::Playing) return LetGo();
  if (world->eWorldStateCurrent == EWorldState::Prepare) {
    // The start button when the HUD shows it; otherwise the first press of a touch area
    // starts the world, and Up is the one to hold next anyway.
    if (seconds - lastStartTap_ >= kRetapSeconds) {
      LetGo();
      pad_.Tap(engine::GameObject::Find("BtnTapToStart") ? "BtnTapToStart" : "Up");
      lastStartTap_ = seconds;
    }
    return;
  }
  CarReferent* car = gm->cars ? gm->cars->carReferentCurrent() : nullptr;
  if (world->eWorldStateCurrent != EWorldState::Running || !car ||
      !car->gameObject()->activeInHierarchy()) {
    return LetGo();
  }
  const auto& flags = world->checkPointManager->ListCheckPoint;
  if (flags.size() < 2) return LetGo();
  const int last = static_cast<int>(flags.size()) - 1;
  // Keeps saved + 1 a valid index: with 5 flags a saved 4 becomes 3, which still aims at the last
  // flag.
  const int saved = std::clamp(row->iCheckPointCurrent, 0, last - 1);
  const Gameplay::Elements::CheckPoint* from = flags[static_cast<size_t>(saved)].Get();
  const Gameplay::Elements::CheckPoint* to = flags[static_cast<size_t>(saved + 1)].Get();
  if (!from || !to) return LetGo();

  const engine::Transform* body = car->transform();
  const engine::Vector3 at = body->position();
  Gameplay::Elements::Gate::GateToWorld* gate = saved + 1 == last ? FirstGate(*world) : nullptr;
  engine::Vector3 aim;
  if (gate) {
    const engine::Vector3 door = gate->transform()->position();
    // Sharing the door's x makes the approach run purely along z.
    const engine::Vector3 start{door.x, door.y, from->transform()->position().z};
    aim = AimPoint(at, start, door, 0.0f, kGateLookAhead);
  } else {
    aim = AimPoint(at, from->transform()->position(), to->transform()->position(),
                   LineOffset(row->iWorldId, saved));
  }
  const engine::Vector3 forward = body->forward();
  // Wraps the difference into -180..180: from 170 to -170 is 20 to the right, not 340 to the left.
  const float error =
      std::remainder(Heading(aim.x - at.x, aim.z - at.z) - Heading(forward.x, forward.z), 360.0f);
  const bool oneAtATime = car->eCarPack == ECarPack::Kart;
  if (Stuck(seconds, at)) {
    // Backing up with the wheels the other way swings the nose towards the aim.
    Pedals(false, true, oneAtATime);
    pad_.Hold("Right", error < 0);
    pad_.Hold("Left", error >= 0);
    return;
  }
  Pedals(std::fabs(error) < kSharpTurnDegrees, false, oneAtATime);
  pad_.Hold("Right", error > kDeadBandDegrees);
  pad_.Hold("Left", error < -kDeadBandDegrees);
}

Gameplay::Elements::Gate::GateToWorld* Autopilot::FirstGate(
    Gameplay::Elements::Gate::WorldManager& world) {
  // A world without a usable gate is remembered too, with gate_ null, so its children are searched
  // once and not every frame.
  if (gateWorld_.Get() != &world) {
    gateWorld_ = &world;
    gate_ = nullptr;
    for (auto* each :
         world.gameObject()->GetComponentsInChildren<Gameplay::Elements::Gate::GateToWorld>()) {
      if (!each->IsWorldCommingSoon) {
        gate_ = each;
        break;
      }
    }
  }
  return gate_.Get();
}

void Autopilot::Pedals(bool up, bool down, bool oneAtATime) {
  // With neither pedal wanted, both tests below fail and both pedals are lifted in the same frame.
  if (oneAtATime) {
    // The other pedal is lifted first; this one goes down in the next frame.
    if (up && pad_.IsHeld("Down")) return pad_.Release("Down");
    if (down && pad_.IsHeld("Up")) return pad_.Release("Up");
  }
  pad_.Hold("Up", up);
  pad_.Hold("Down", down);
}

bool Autopilot::Stuck(float seconds, const engine::Vector3& at) {
  // A reverse begun at 10.0 s holds until 11.2 s, wherever the car is by then.
  if (seconds < reverseUntil_) return true;
  if (seconds - stillSince_ > kStuckSeconds || (at - stillAt_).magnitude() > kStuckMetres) {
    const bool stuck = seconds - stillSince_ > kStuckSeconds;
    stillAt_ = at;
    stillSince_ = seconds;
    if (stuck) {
      reverseUntil_ = seconds + kReverseSeconds;
      return true;
    }
  }
  return false;
}

}  // namespace app
