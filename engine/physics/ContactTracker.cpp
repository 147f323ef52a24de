/*
 * Gathers one step's contacts, sorts them by pair and merges them with the previous step's pairs
 * to decide who hears enter, stay or exit. The order is BeginGather, AddPoint for each contact,
 * EndGather, then Dispatch; points_ must stay untouched until Dispatch ends, because pairs refer
 * to it by index. Handlers can re-enter through ColliderLeft, so pairs are only flagged as ended
 * while calls run, and Compact erases them after the outermost one.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Compares addresses without reading through `c`, so a stale pointer does no harm here.
bool ContactTracker::Alive(const Collider* c, ObjectHandle handle) {
  return c && ObjectTable::Resolve(handle) == c;
}

// The trigger flag is part of the key, so a touching pair that turns into a trigger exits as a
// collision and enters as a trigger.
bool ContactTracker::KeyLess(const Pair& x, const Pair& y) {
  if (x.idA != y.idA) return x.idA < y.idA;
  if (x.idB != y.idB) return x.idB < y.idB;
  return x.trigger < y.trigger;
}

bool ContactTracker::SameKey(const Pair& x, const Pair& y) {
  return x.idA == y.idA && x.idB == y.idB && x.trigger == y.trigger;
}

// ---- gathering -----------------------------------------------------------------------------

void ContactTracker::BeginGather() {
  gathered_.clear();
  points_.clear();
}

void ContactTracker::AddPoint(Collider* c0, Collider* c1, bool trigger,
                              const Vector3& normalTowardC0, const Vector3& position,
                              float separation, float impulse, const Vector3& velocity0,
                              const Vector3& velocity1) {
  // The lower id becomes `a`, whichever order the contact came in. With ids 9 and 4, c1 becomes
  // `a`, the velocities trade places and the normal is negated to point towards it.
  const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
  Collider* a = swap ? c1 : c0;
  Collider* b = swap ? c0 : c1;
  // Looks only at the last pair, since a pair's points must form one unbroken run from firstPoint.
  if (gathered_.empty() || gathered_.back().a != a || gathered_.back().b != b ||
      gathered_.back().trigger != trigger) {
    Pair pair;
    pair.a = a;
    pair.b = b;
    pair.handleA = a->handle();
    pair.handleB = b->handle();
    pair.idA = a->GetInstanceID();
    pair.idB = b->GetInstanceID();
    pair.trigger = trigger;
    pair.velocityA = swap ? velocity1 : velocity0;
    pair.velocityB = swap ? velocity0 : velocity1;
    pair.firstPoint = static_cast<uint32_t>(points_.size());
    gathered_.push_back(pair);
  }
  if (!trigger) {
    points_.push_back({position, swap ? -normalTowardC0 : normalTowardC0, separation, impulse});
    ++gathered_.back().pointCount;
  }
}

void ContactTracker::EndGather() {
  // Merge needs this order, and std::unique needs equal keys side by side. Only pairs move, so
  // their indices into points_ still hold.
  std::sort(gathered_.begin(), gathered_.end(), KeyLess);
  // Two manifolds of one collider pair are rare (the narrow phase keeps one per shape pair);
  // the first one's points are kept.
  auto last = std::unique(gathered_.begin(), gathered_.end(), SameKey);
  gathered_.erase(last, gathered_.end());
}

// ---- comparison and delivery ---------------------------------------------------------------

void ContactTracker::Merge() {
  // Walks two sorted lists together. With old pairs 1-2 and 1-3 and new pairs 1-3 and 2-3, 1-2
  // exits, 1-3 stays and 2-3 is fresh.
  exits_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < gathered_.size()) {
    // An ended pair is already settled; if it was gathered again, it counts as fresh.
    if (i < pairs_.size() && pairs_[i].ended) {
      ++i;
      continue;
    }
    if (j == gathered_.size() || (i < pairs_.size() && KeyLess(pairs_[i], gathered_[j]))) {
      exits_.push_back(pairs_[i++]);
    } else if (i == pairs_.size() || KeyLess(gathered_[j], pairs_[i])) {
      gathered_[j++].fresh = true;
    } else {
      // Carries over which sides were entered, so that a later exit goes to those sides.
      gathered_[j].enteredA = pairs_[i].enteredA;
      gathered_[j].enteredB = pairs_[i].enteredB;
      ++i;
      ++j;
    }
  }
  pairs_.swap(gathered_);
  gathered_.clear();
}

void ContactTracker::Dispatch() {
  Merge();
  dispatching_ = true;
  ++depth_;
  for (size_t k = 0; k < exits_.size(); ++k) {
    // A handler of an earlier exit may already have ended this one through ColliderLeft.
    if (!exits_[k].ended) EndPair(exits_[k]);
  }
  DeliverPending();
  --depth_;
  dispatching_ = false;
  exits_.clear();
  // Must follow the resets above, or Compact would return without erasing.
  Compact();
}

// Enters and stays in key order. Handlers may end pairs meanwhile (flags only, no resizing).
void ContactTracker::DeliverPending() {
  for (size_t k = 0; k < pairs_.size(); ++k) {
    if (pairs_[k].ended) continue;
    if (pairs_[k].fresh) {
      // Set before the call, so a handler that ends the pair finds the right state. If A's enter
      // disables B, A gets its exit right after the call, and B, not yet entered, gets neither.
      pairs_[k].fresh = false;
      pairs_[k].enteredA = true;
      DeliverSide(pairs_[k], true, Phase::Enter);
      if (pairs_[k].ended) continue;
      pairs_[k].enteredB = true;
      DeliverSide(pairs_[k], false, Phase::Enter);
    } else {
      if (pairs_[k].enteredA) DeliverSide(pairs_[k], true, Phase::Stay);
      if (!pairs_[k].ended && pairs_[k].enteredB) DeliverSide(pairs_[k], false, Phase::Stay);
    }
  }
}

// Marks the pair over and tells each side that heard its enter; a pair whose call is under
// way hears its exits when that call is done.
void ContactTracker::EndPair(Pair& pair) {
  // Set before any exit goes out, so a nested ColliderLeft skips this pair.
  pair.ended = true;
  if (pair.delivering) {
    pair.exitOwed = true;
    return;
  }
  DeliverExits(pair);
}

void ContactTracker::DeliverExits(Pair& pair) {
  if (pair.enteredA) DeliverSide(pair, true, Phase::Exit);
  if (pair.enteredB) DeliverSide(pair, false, Phase::Exit);
}

void ContactTracker::ColliderLeft(const Collider* collider) {
  const InstanceId id = collider->GetInstanceID();
  // Holds off compaction by nested calls, which would shift the list being walked.
  ++depth_;
  auto endAll = [&](std::vector<Pair>& list) {
    for (size_t k = 0; k < list.size(); ++k) {
      if (list[k].ended || (list[k].idA != id && list[k].idB != id)) continue;
      EndPair(list[k]);
    }
  };
  // During a dispatch, pairs that await their exit have left pairs_ and are found only here.
  if (dispatching_) endAll(exits_);
  endAll(pairs_);
  --depth_;
  Compact();
}

void ContactTracker::Compact() {
  if (depth_ > 0 || dispatching_) return;
  std::erase_if(pairs_, [](const Pair& p) { return p.ended; });
}

// Pairs live in vectors that are not resized while calls are under way (compaction waits for
// the outermost call), so `pair` stays valid throughout.
void ContactTracker::DeliverSide(Pair& pair, bool toA, Phase phase) {
  // Exits pass even when a collider is gone, since an entered side is still owed its exit.
  if (phase != Phase::Exit && (!Alive(pair.a, pair.handleA) || !Alive(pair.b, pair.handleB))) {
    return;
  }
  Collider* self = toA ? pair.a : pair.b;
  Collider* other = toA ? pair.b : pair.a;
  ++depth_;
  pair.delivering = true;
  if (pair.trigger) {
    DeliverTrigger(self, other, phase);
  } else {
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.gameObject =
        collision.rigidbody ? collision.rigidbody->gameObject() : other->gameObject();
    collision.transform = collision.gameObject->transform();
    // Other minus self: with A at 3 and B at -2 along X, A reads -5 and B reads 5.
    collision.relativeVelocity =
        toA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
    // An exiting pair may index points of an earlier step that points_ no longer holds, so exits
    // carry no contacts.
    if (phase != Phase::Exit) {
      const float sign = toA ? 1.0f : -1.0f;
      Vector3 impulse = Vector3::zero();
      for (uint32_t k = 0; k < pair.pointCount; ++k) {
        const Point& p = points_[pair.firstPoint + k];
        collision.AddContact({p.position, p.normal * sign, p.separation, self, other});
        // Sums every point, including those AddContact drops once the collision is full.
        impulse += p.normal * (sign * p.impulse);
      }
      collision.impulse = impulse;
    }
    DeliverCollision(self, collision, phase);
  }
  pair.delivering = false;
  if (pair.exitOwed) {
    // Cleared first, because DeliverExits comes back through this method for the same pair.
    pair.exitOwed = false;
    DeliverExits(pair);
  }
  --depth_;
}

// Lists the receivers before any call is made, so components added by a handler do not join this
// delivery. Returns where this delivery's part of the stack starts.
size_t ContactTracker::PushReceivers(Collider* self) {
  const size_t begin = receivers_.size();
  auto push = [&](GameObject* go) {
    for (size_t i = 0; i < go->componentCount(); ++i) receivers_.emplace_back(go->componentAt(i));
  };
  push(self->gameObject());
  Rigidbody* body = self->attachedRigidbody();
  // A body on the collider's own object is not pushed again, or its components would be called
  // twice.
  if (body && body->gameObject() != self->gameObject()) push(body->gameObject());
  return begin;
}

template <class Send>
void ContactTracker::Deliver(Collider* self, Send send) {
  const size_t begin = PushReceivers(self);
  // Goes by index because a nested delivery can reallocate receivers_; it trims its own entries
  // before returning, so the end is unchanged.
  for (size_t i = begin; i < receivers_.size(); ++i) {
    Component* c = receivers_[i].Get();
    if (!c) continue;
    Guarded([&] { send(c); });
  }
  receivers_.resize(begin);
}

void ContactTracker::DeliverTrigger(Collider* self, Collider* other, Phase phase) {
  Deliver(self, [&](Component* c) {
    switch (phase) {
      case Phase::Enter:
        c->OnTriggerEnter(other);
        break;
      case Phase::Stay:
        c->OnTriggerStay(other);
        break;
      case Phase::Exit:
        c->OnTriggerExit(other);
        break;
    }
  });
}

// All receivers share one Collision that lives on DeliverSide's stack, so a handler that keeps it
// must copy it.
void ContactTracker::DeliverCollision(Collider* self, const Collision& collision, Phase phase) {
  Deliver(self, [&](Component* c) {
    switch (phase) {
      case Phase::Enter:
        c->OnCollisionEnter(collision);
        break;
      case Phase::Stay:
        c->OnCollisionStay(collision);
        break;
      case Phase::Exit:
        c->OnCollisionExit(collision);
        break;
    }
  });
}

// Belongs outside any delivery: it drops pairs and receivers that running calls refer to and
// zeroes their depth count.
void ContactTracker::Clear() {
  pairs_.clear();
  gathered_.clear();
  exits_.clear();
  points_.clear();
  receivers_.clear();
  depth_ = 0;
  dispatching_ = false;
}

}  // namespace engine
