#pragma once
// Turns the touching collider pairs found after each fixed step into enter / stay / exit calls:
// OnTriggerEnter / Stay / Exit when either collider is a trigger, OnCollisionEnter / Stay /
// Exit otherwise. Each side's calls go to every component (disabled behaviours included) of
// the collider's object and, when different, of its body's object.
//
// Enter and exit stay paired per side: a side hears an exit only after it heard the enter.
// When a collider leaves the world while touching (disabled, destroyed, its object
// deactivated), the exits of its pairs are delivered at once, while it is still alive; a pair
// whose enter had not been delivered yet is dropped silently. One call reaches every receiver
// of its side even if a receiver destroys the other collider meanwhile (destroyed objects stay
// readable until the end of the frame); the pair's exit then follows right after that call.
// Internal; no Bullet types.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Component;
struct Collision;

class ContactTracker {
 public:
  // One touching point of a pair, stored with its normal pointing towards the pair's first
  // collider (the one with the lower instance id).
  struct Point {
    Vector3 position;
    Vector3 normal;
    float separation = 0;
    float impulse = 0;
  };

  // Collects the pairs touching after a step. Points of one pair arrive together.
  void BeginGather();
  void AddPoint(Collider* c0, Collider* c1, bool trigger, const Vector3& normalTowardC0,
                const Vector3& position, float separation, float impulse, const Vector3& velocity0,
                const Vector3& velocity1);
  void EndGather();

  // Compares the gathered pairs with those of the previous step and delivers the calls.
  void Dispatch();

  // A collider is leaving the world: delivers the exits of its pairs now.
  void ColliderLeft(const Collider* collider);

  void Clear();
  size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    ObjectHandle handleA, handleB;
    InstanceId idA = 0, idB = 0;
    bool trigger = false;
    Vector3 velocityA, velocityB;
    uint32_t firstPoint = 0, pointCount = 0;
    bool enteredA = false, enteredB = false;
    bool fresh = false;       // found this step, enter not delivered yet
    bool ended = false;       // exit delivered (or enter dropped): skip
    bool delivering = false;  // a call of this pair is reaching its receivers
    bool exitOwed = false;    // ended during that call: exits follow it
  };
  enum class Phase { Enter, Stay, Exit };

  static bool Alive(const Collider* c, ObjectHandle handle);
  static bool KeyLess(const Pair& x, const Pair& y);
  static bool SameKey(const Pair& x, const Pair& y);
  void Merge();
  void DeliverPending();
  void EndPair(Pair& pair);
  void DeliverSide(Pair& pair, bool toA, Phase phase);
  void DeliverExits(Pair& pair);
  void DeliverTrigger(Collider* self, Collider* other, Phase phase);
  void DeliverCollision(Collider* self, const Collision& collision, Phase phase);
  size_t PushReceivers(Collider* self);
  // Calls `send` on every receiver of `self` (its object's and its body's components).
  template <class Send>
  void Deliver(Collider* self, Send send);
  void Compact();

  std::vector<Pair> pairs_;     // touching as of the last dispatch
  std::vector<Pair> gathered_;  // found by the last step
  std::vector<Pair> exits_;     // pairs to exit in the current dispatch
  std::vector<Point> points_;
  std::vector<Ref<Component>> receivers_;  // a stack: deliveries nest when handlers disable
  int depth_ = 0;
  bool dispatching_ = false;
};

}  // namespace engine
