#pragma once
// Root of every engine object: a unique instance id, a name, and a generational handle that
// Ref<T> uses to know when the object has been destroyed.

#include <atomic>
#include <bit>
#include <cstdint>
#include <string>

namespace engine {

using InstanceId = int32_t;

// Slot and generation in the object table; slot 0 is the null handle.
struct ObjectHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  InstanceId GetInstanceID() const { return id_; }
  ObjectHandle handle() const { return handle_; }

  // Components share the name of their game object.
  virtual const std::string& name() const = 0;
  virtual void set_name(std::string name) = 0;

  // True once destruction has begun (pending end-of-frame destroys included).
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  Object();

 private:
  friend class Runtime;
  InstanceId id_;
  ObjectHandle handle_;
  bool destroyRequested_ = false;
};

// The table of live objects behind every Ref. Adding and removing are main thread only.
// Resolve may also run on other threads: the slots sit in chunks that never move or go away
// (each chunk twice the size of the one before), so growth never frees what a reader holds.
class ObjectTable {
 public:
  static ObjectHandle Add(Object* object);
  // Frees the slot: every handle to it stops resolving.
  static void Remove(ObjectHandle handle);
  static Object* Resolve(ObjectHandle handle) {
    if (handle.slot == 0) return nullptr;
    const uint64_t index = uint64_t{handle.slot} + kFirstChunkSize;
    const int chunk = std::bit_width(index) - kFirstChunkBits - 1;
    const Slot* slots = chunks_[chunk].load(std::memory_order_acquire);
    if (!slots) return nullptr;
    const Slot& s = slots[index - (kFirstChunkSize << chunk)];
    // The object first: a slot reused since reads a newer generation after it.
    Object* object = s.object.load(std::memory_order_acquire);
    return s.generation.load(std::memory_order_relaxed) == handle.generation ? object : nullptr;
  }
  static size_t LiveCount();
  // Slots made so far, in use or free.
  static size_t Capacity();

 private:
  struct Slot {
    std::atomic<Object*> object{nullptr};
    std::atomic<uint32_t> generation{1};
    uint32_t nextFree = 0;
  };
  static constexpr int kFirstChunkBits = 10;
  static constexpr uint64_t kFirstChunkSize = uint64_t{1} << kFirstChunkBits;
  // Room for the chunk of every 32-bit slot; the last stays empty, as its slots would not all
  // fit 32 bits.
  static constexpr int kChunkRoom = 33 - kFirstChunkBits;

  static Slot& SlotAt(uint32_t slot);
  static void Grow();
  static inline std::atomic<Slot*> chunks_[kChunkRoom] = {};
  static inline int chunkCount_ = 0;
  static inline uint32_t capacity_ = 0;
  static inline uint32_t firstFree_ = 0;
  static inline size_t live_ = 0;
};

}  // namespace engine
