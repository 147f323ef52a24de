#pragma once
// StreamHub: the subscribers of one frame stream (per frame or per fixed step) and their
// emission. The frame loop calls Emit through its stream hooks; Observable and Subscription
// are the faces game code uses. Main thread only.
//
// Subscribers are called in subscription order. Subscribing or disposing during an emission is
// safe: a new subscriber starts with the next emission, a disposed one is not called again,
// and the memory of disposed subscribers is released once the emission is over. Emitting
// allocates nothing: the whole operator chain of a subscriber is built when it subscribes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reactive/Subscription.h"

namespace engine {

// One subscriber: its operator chain, fed the stream's running count (0, 1, 2, ...).
class StreamNode {
 public:
  virtual ~StreamNode() = default;
  void Push() { OnNext(count_++); }

 protected:
  virtual void OnNext(std::int64_t count) = 0;

 private:
  std::int64_t count_ = 0;
};

class StreamHub {
 public:
  // The hub of a kind; the first call plugs both hubs into the frame loop and engine reset.
  static StreamHub& Of(StreamKind kind);

  Subscription Add(std::unique_ptr<StreamNode> node);
  // One emission: every subscriber alive at its start, in subscription order.
  void Emit();
  // Ends the subscribers whose owner was destroyed (streams that did not emit keep them).
  void SweepDeadOwners();
  // Ends every subscriber (engine reset).
  void Clear();

  void Dispose(const Subscription& subscription);
  bool IsLive(const Subscription& subscription) const;
  void SetOwner(const Subscription& subscription, const Object* owner);
  // Subscribers not yet ended.
  int LiveCount() const;

 private:
  struct Slot {
    std::uint32_t generation = 1;
    bool live = false;
    bool owned = false;
    ObjectHandle owner;
    std::unique_ptr<StreamNode> node;
  };

  explicit StreamHub(StreamKind kind) : kind_(kind) { slots_.emplace_back(); }
  const Slot* Find(const Subscription& subscription) const;
  bool OwnerGone(const Slot& slot) const;
  void Retire(Slot& slot);
  void Compact();

  StreamKind kind_;
  // Slot 0 is never used, so a default handle names nothing.
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> order_;  // live slots in subscription order (retired until compacted)
  std::vector<std::uint32_t> free_;
  int emitting_ = 0;
  bool retired_ = false;
};

}  // namespace engine
