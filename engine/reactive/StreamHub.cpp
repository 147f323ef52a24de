#include "engine/reactive/StreamHub.h"

#include <algorithm>
#include <utility>

#include "engine/EngineModules.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeModules.h"

namespace engine {

StreamHub& StreamHub::Of(StreamKind kind) {
  // Never destroyed: components may dispose their subscriptions while statics go away.
  static StreamHub* const update = new StreamHub(StreamKind::Update);
  static StreamHub* const fixedUpdate = new StreamHub(StreamKind::FixedUpdate);
  return kind == StreamKind::Update ? *update : *fixedUpdate;
}

namespace detail {

void RegisterStreamsModule() {
  auto update = [](void*) {
    StreamHub::Of(StreamKind::Update).Emit();
    // Fixed steps may not run for a while (time scale 0): release what died meanwhile.
    StreamHub::Of(StreamKind::FixedUpdate).SweepDeadOwners();
  };
  auto fixedStep = [](void*) { StreamHub::Of(StreamKind::FixedUpdate).Emit(); };
  auto reset = [](void*) {
    StreamHub::Of(StreamKind::Update).Clear();
    StreamHub::Of(StreamKind::FixedUpdate).Clear();
  };
  RuntimeModules::AddPhaseHandler(phases::kUpdateStreams, {update});
  RuntimeModules::AddPhaseHandler(phases::kFixedStepStreams, {fixedStep});
  RuntimeModules::AddResetHandler({reset});
}

}  // namespace detail

Subscription StreamHub::Add(std::unique_ptr<StreamNode> node) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.live = true;
  slot.owned = false;
  slot.owner = ObjectHandle{};
  slot.node = std::move(node);
  order_.push_back(index);
  return Subscription(kind_, index, slot.generation);
}

void StreamHub::Emit() {
  ++emitting_;
  // Subscribers added by the callbacks are past `count`: they start with the next emission.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Slot& slot = slots_[order_[i]];
    if (!slot.live) continue;
    if (OwnerGone(slot)) {
      Retire(slot);
      continue;
    }
    // The slot table may grow inside the call; the node itself stays where it is.
    StreamNode* node = slot.node.get();
    Guarded([node] { node->Push(); });
  }
  --emitting_;
  if (emitting_ == 0 && retired_) Compact();
}

void StreamHub::SweepDeadOwners() {
  for (std::uint32_t index : order_) {
    Slot& slot = slots_[index];
    if (slot.live && OwnerGone(slot)) Retire(slot);
  }
  if (emitting_ == 0 && retired_) Compact();
}

void StreamHub::Clear() {
  for (std::uint32_t index : order_) {
    Slot& slot = slots_[index];
    if (slot.live) Retire(slot);
  }
  if (emitting_ == 0 && retired_) Compact();
}

void StreamHub::Dispose(const Subscription& subscription) {
  if (!Find(subscription)) return;
  Retire(slots_[subscription.slot_]);
  if (emitting_ == 0) Compact();
}

bool StreamHub::IsLive(const Subscription& subscription) const {
  const Slot* slot = Find(subscription);
  return slot && !OwnerGone(*slot);
}

void StreamHub::SetOwner(const Subscription& subscription, const Object* owner) {
  if (!Find(subscription)) return;
  Slot& slot = slots_[subscription.slot_];
  if (!IsAlive(owner)) {
    Retire(slot);
    if (emitting_ == 0) Compact();
    return;
  }
  slot.owned = true;
  slot.owner = owner->handle();
}

int StreamHub::LiveCount() const {
  int live = 0;
  for (std::uint32_t index : order_) {
    if (slots_[index].live && !OwnerGone(slots_[index])) ++live;
  }
  return live;
}

const StreamHub::Slot* StreamHub::Find(const Subscription& subscription) const {
  if (subscription.kind_ != kind_ || subscription.slot_ == 0 || subscription.slot_ >= slots_.size())
    return nullptr;
  const Slot& slot = slots_[subscription.slot_];
  return slot.live && slot.generation == subscription.generation_ ? &slot : nullptr;
}

bool StreamHub::OwnerGone(const Slot& slot) const {
  return slot.owned && ObjectTable::Resolve(slot.owner) == nullptr;
}

// Ends the subscriber at once for every handle; its slot and node go at the next compaction,
// so an emission in progress never meets a reused slot or a freed node.
void StreamHub::Retire(Slot& slot) {
  slot.live = false;
  ++slot.generation;
  retired_ = true;
}

void StreamHub::Compact() {
  retired_ = false;
  std::vector<std::unique_ptr<StreamNode>> ended;
  std::erase_if(order_, [&](std::uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.live) return false;
    ended.push_back(std::move(slot.node));
    slot.owned = false;
    free_.push_back(index);
    return true;
  });
  // The chains' captured state is released last: its destructors may subscribe or dispose.
  ended.clear();
}

}  // namespace engine
