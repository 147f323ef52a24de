#include "engine/core/Object.h"

#include <cstdlib>
#include <new>

namespace engine {
namespace {
InstanceId NextInstanceId() {
  static InstanceId next = 0;
  return ++next;
}
}  // namespace

Object::Object() : id_(NextInstanceId()), handle_(ObjectTable::Add(this)) {}

Object::~Object() { ObjectTable::Remove(handle_); }

ObjectHandle ObjectTable::Add(Object* object) {
  if (firstFree_ == 0) Grow();
  uint32_t slot = firstFree_;
  Slot& s = slots_[slot];
  firstFree_ = s.nextFree;
  s.object = object;
  s.nextFree = 0;
  ++live_;
  return {slot, s.generation};
}

void ObjectTable::Remove(ObjectHandle handle) {
  if (handle.slot == 0 || handle.slot >= capacity_) return;
  Slot& s = slots_[handle.slot];
  if (s.generation != handle.generation) return;
  s.object = nullptr;
  ++s.generation;
  s.nextFree = firstFree_;
  firstFree_ = handle.slot;
  --live_;
}

size_t ObjectTable::LiveCount() { return live_; }

// Slots are never moved out from under a Resolve in progress: growth only happens in Add.
void ObjectTable::Grow() {
  uint32_t newCapacity = capacity_ == 0 ? 1024 : capacity_ * 2;
  auto* grown = static_cast<Slot*>(std::calloc(newCapacity, sizeof(Slot)));
  if (!grown) throw std::bad_alloc();
  for (uint32_t i = 0; i < capacity_; ++i) grown[i] = slots_[i];
  for (uint32_t i = capacity_; i < newCapacity; ++i) grown[i] = Slot{};
  // Chain the new slots into the free list (slot 0 stays reserved as null).
  uint32_t first = capacity_ == 0 ? 1 : capacity_;
  for (uint32_t i = first; i + 1 < newCapacity; ++i) grown[i].nextFree = i + 1;
  grown[newCapacity - 1].nextFree = firstFree_;
  firstFree_ = first;
  std::free(slots_);
  slots_ = grown;
  capacity_ = newCapacity;
}

}  // namespace engine
