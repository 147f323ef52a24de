#pragma once
// Root of every engine object: a unique instance id, a name, and a generational handle that
// Ref<T> uses to know when the object has been destroyed.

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

// The table of live objects behind every Ref. Main thread only.
class ObjectTable {
 public:
  static ObjectHandle Add(Object* object);
  // Frees the slot: every handle to it stops resolving.
  static void Remove(ObjectHandle handle);
  static Object* Resolve(ObjectHandle handle) {
    if (handle.slot == 0 || handle.slot >= capacity_) return nullptr;
    const Slot& s = slots_[handle.slot];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
  };
  static void Grow();
  static inline Slot* slots_ = nullptr;
  static inline uint32_t capacity_ = 0;
  static inline uint32_t firstFree_ = 0;
  static inline size_t live_ = 0;
};

}  // namespace engine
