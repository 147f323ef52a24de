#pragma once
// Looks at the loaded world's obstacles and gates once a frame and tells the account what the
// player would notice of them: a pushable obstacle knocked loose, a triggered animation set off,
// a fading obstacle hit, a moving obstacle running into the car, and a gate touched and what
// came of it (a world loaded, a rewarded ad for a locked world and its outcome, a contact
// ignored while a load or an ad is under way). The toolkit and the gates raise nothing of their
// own, so a touch is the player's collider overlapping the piece's box; a lethal obstacle's kill
// is told by the death's line, named through LethalNear.

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Collider;
}  // namespace engine
namespace Gameplay::Elements::Gate {
class GateToWorld;
class WorldManager;
}  // namespace Gameplay::Elements::Gate

namespace app {

class SessionAccount;

class WorldWatch {
 public:
  // Metres around a piece's box within which the player's collider counts as touching it.
  static constexpr float kTouchMargin = 0.1f;
  // Metres around a lethal obstacle's box within which a death is put down to it.
  static constexpr float kLethalMargin = 2.0f;
  // Seconds a touched gate, or a gate's ended ad, is given to start a load.
  static constexpr float kGateAnswerSeconds = 0.5f;

  explicit WorldWatch(SessionAccount& account) : account_(account) {}

  // Once a frame, with the session's game time.
  void Look(float seconds);
  // Whether the loaded world has obstacles (gates aside), and gates.
  bool HasObstacles() const;
  bool HasGates() const;
  // The name of the lethal obstacle of the loaded world next to `at`, or empty.
  std::string LethalNear(const engine::Vector3& at) const;

 private:
  enum class Kind { Lethal, Pushable, Trigger, Fading, Mover, Gate };
  struct Piece {
    Kind kind = Kind::Mover;
    // Named in the lines.
    engine::Ref<engine::GameObject> object;
    // What the car touches.
    engine::Ref<engine::BoxCollider> box;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<Gameplay::Elements::Gate::GateToWorld> gate;
    std::string what;
    bool touching = false;
    bool loose = false;
  };

  void Collect(Gameplay::Elements::Gate::WorldManager& world);
  void Add(Kind kind, engine::GameObject* object, engine::GameObject* boxOwner, std::string what);
  bool PlayerTouches(const engine::BoxCollider& box);
  void LookAt(Piece& piece, bool busyBefore);
  // The touched gate's and the gate ad's answers, once the game has given them.
  void Answers(float seconds, bool worldChanged);

  SessionAccount& account_;
  engine::Ref<Gameplay::Elements::Gate::WorldManager> world_;
  std::vector<Piece> pieces_;
  std::array<engine::Collider*, 64> found_{};
  float now_ = 0;
  bool busyBefore_ = false;
  // A gate touched while free, waiting for the load or the ad it asks for; -1: none.
  int touchedWorld_ = -1;
  float touchedAt_ = 0;
  // A gate's rewarded ad on screen, then ended, waiting for the load it gives; -1: none.
  int adWorld_ = -1;
  float adEndedAt_ = -1;
};

}  // namespace app
