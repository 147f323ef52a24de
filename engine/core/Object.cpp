/*
 * Gives each object an id and a slot in the handle table for as long as it lives. Free slots form
 * a list threaded through nextFree, with 0 as its end: Add pops from it, Remove pushes back, and
 * Grow refills it when empty.
 */
#include "engine/core/Object.h"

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

ObjectTable::Slot& ObjectTable::SlotAt(uint32_t slot) {
  // Adding the first chunk's size makes the top bit pick the chunk: slot 1024 gives 2048, bit
  // width 12, so chunk 1, offset 0.
  const uint64_t index = uint64_t{slot} + kFirstChunkSize;
  const int chunk = std::bit_width(index) - kFirstChunkBits - 1;
  return chunks_[chunk].load(std::memory_order_relaxed)[index - (kFirstChunkSize << chunk)];
}

ObjectHandle ObjectTable::Add(Object* object) {
  if (firstFree_ == 0) Grow();
  uint32_t slot = firstFree_;
  Slot& s = SlotAt(slot);
  firstFree_ = s.nextFree;
  s.nextFree = 0;
  s.object.store(object, std::memory_order_release);
  ++live_;
  return {slot, s.generation.load(std::memory_order_relaxed)};
}

void ObjectTable::Remove(ObjectHandle handle) {
  if (handle.slot == 0 || handle.slot >= capacity_) return;
  Slot& s = SlotAt(handle.slot);
  // A stale handle, such as one already removed, has an older generation and must not free the
  // slot's new occupant.
  if (s.generation.load(std::memory_order_relaxed) != handle.generation) return;
  s.object.store(nullptr, std::memory_order_relaxed);
  s.generation.store(handle.generation + 1, std::memory_order_release);
  s.nextFree = firstFree_;
  firstFree_ = handle.slot;
  --live_;
}

size_t ObjectTable::LiveCount() { return live_; }

size_t ObjectTable::Capacity() { return capacity_; }

// Adds the next chunk; the ones before stay where they are. Chunks live as long as the process.
void ObjectTable::Grow() {
  if (chunkCount_ == kChunkRoom - 1) throw std::bad_alloc();
  const uint32_t size = static_cast<uint32_t>(kFirstChunkSize << chunkCount_);
  Slot* chunk = new Slot[size];
  // Chain the new slots into the free list (slot 0 stays reserved as null).
  const uint32_t first = capacity_ == 0 ? 1 : capacity_;
  const uint32_t end = capacity_ + size;
  for (uint32_t i = first; i + 1 < end; ++i) chunk[i - capacity_].nextFree = i + 1;
  // Add grows only when the list is empty, so this writes 0 and ends the chain.
  chunk[size - 1].nextFree = firstFree_;
  firstFree_ = first;
  chunks_[chunkCount_++].store(chunk, std::memory_order_release);
  capacity_ = end;
}

}  // namespace engine
