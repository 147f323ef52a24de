#pragma once
// Drives the player's car the way a simple player would, only through the HUD's touch areas:
// taps the tap-to-start button (or, while the HUD hides it, Up) while the world waits in
// Prepare, then holds Up and steers with Left and Right towards the next flag (the one after
// the saved flag) along a line a little to one side of the straight stretch between the flags,
// with a small dead band, and lets go of Up on sharp turns (in a world with obstacles the first
// line is the centre, where the obstacles are). After a death on a stretch it takes
// another line on that stretch the next time, so it never dies in the same box over and over.
// A car that stops moving (nose against a wall) backs up a little and tries again.
// It leaves the nitro alone: at nitro speed the car does not keep to its line in the canyon.
// In a world with gates (the hub), once only the last flag is left it drives into the world's
// first gate instead, along a line straight at the gate's front, and goes on in the world the
// gate loads. A kart's touch pedals act on their release too (releasing Down throttles back to a
// stop, which then lets go of the throttle, even a held Up), so for a kart it lifts one pedal a
// frame before it presses the other.

#include <map>
#include <utility>

#include "app/TouchPad.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Gameplay::Elements::Gate {
class GateToWorld;
class WorldManager;
}  // namespace Gameplay::Elements::Gate

namespace app {

class Autopilot {
 public:
  // Sideways offsets of the lines, in metres to the right of the stretch, in the order tried.
  static constexpr float kLines[] = {3.0f, -3.0f, 0.0f};
  // The order in a world with obstacles: the centre first, the line they are set along.
  static constexpr float kObstacleLines[] = {0.0f, 3.0f, -3.0f};
  // Degrees of heading error within which the steering rests.
  static constexpr float kDeadBandDegrees = 3.0f;
  // Degrees of heading error above which the throttle is let go.
  static constexpr float kSharpTurnDegrees = 40.0f;
  // Metres ahead along the stretch the car aims at.
  static constexpr float kLookAhead = 12.0f;
  // A car that has not moved kStuckMetres in kStuckSeconds of driving backs up for
  // kReverseSeconds (against a wall, a stopped car cannot turn).
  static constexpr float kStuckMetres = 1.0f;
  static constexpr float kStuckSeconds = 2.0f;
  static constexpr float kReverseSeconds = 1.2f;
  // Seconds between taps on the start button while the world keeps waiting.
  static constexpr float kRetapSeconds = 1.0f;
  // Metres ahead the car aims at on its way to a gate (a longer look turns it in gently, so it
  // keeps clear of the flag beside its way).
  static constexpr float kGateLookAhead = 20.0f;

  explicit Autopilot(TouchPad& pad) : pad_(pad) {}

  // Decides this frame's presses; call before each frame with the session's game time.
  void Drive(float seconds);
  // The car died on the stretch after `savedFlag` of the world: another line there next time.
  void OnDeath(int worldId, int savedFlag);
  // Whether the loaded world has obstacles (the lines are tried in kObstacleLines' order).
  void SetObstacleWorld(bool obstacles) { obstacleWorld_ = obstacles; }

  // The sideways offset used on the stretch after `savedFlag` of the world.
  float LineOffset(int worldId, int savedFlag) const;

 private:
  void LetGo();
  // Holds Up and Down as asked; `oneAtATime`: a pedal is pressed only once the other is up.
  void Pedals(bool up, bool down, bool oneAtATime);
  // Whether the car is (still) backing out of a place it cannot drive out of.
  bool Stuck(float seconds, const engine::Vector3& at);
  // The point to steer at, on the line of the stretch from `from` to `to`.
  static engine::Vector3 AimPoint(const engine::Vector3& car, const engine::Vector3& from,
                                  const engine::Vector3& to, float offset,
                                  float lookAhead = kLookAhead);
  // The world's first gate that can be driven into, or null (looked up once a world).
  Gameplay::Elements::Gate::GateToWorld* FirstGate(Gameplay::Elements::Gate::WorldManager& world);

  TouchPad& pad_;
  bool obstacleWorld_ = false;
  std::map<std::pair<int, int>, int> deaths_;
  float lastStartTap_ = -1000.0f;
  engine::Vector3 stillAt_{};
  float stillSince_ = -1000.0f;
  float reverseUntil_ = -1000.0f;
  engine::Ref<Gameplay::Elements::Gate::WorldManager> gateWorld_;
  engine::Ref<Gameplay::Elements::Gate::GateToWorld> gate_;
};

}  // namespace app
