#pragma once
// Ref<T>: the handle everyone holds to engine objects and components. It tests false once the
// target is destroyed (the engine's null test) and compares by identity, so a handle to a
// destroyed object still equals the handle it was copied from. Copying is free of allocation.

#include <concepts>
#include <cstddef>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT: implicit like a pointer
  Ref(T* target) : ptr_(target) {  // NOLINT: implicit like a pointer
    if (target) handle_ = HandleOf(target);
  }
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)  // NOLINT: implicit upcast
      : handle_(other.handle()), ptr_(other.Unchecked()) {}

  // The live target, or nullptr once it is destroyed.
  T* Get() const { return ObjectTable::Resolve(handle_) ? ptr_ : nullptr; }
  explicit operator bool() const { return ObjectTable::Resolve(handle_) != nullptr; }

  // Access to a destroyed target throws, as the engine does.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  ObjectHandle handle() const { return handle_; }
  // The pointer as it was, alive or not; for identity only, never dereference it.
  T* Unchecked() const { return ptr_; }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.handle_ == b.handle();
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  static ObjectHandle HandleOf(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(target)->handle();
    } else {
      const auto* object = dynamic_cast<const Object*>(target);
      return object ? object->handle() : ObjectHandle{};
    }
  }
  T* Checked() const {
    T* target = Get();
    if (!target)
      throw MissingReferenceException(
          "The object has been destroyed but you are still trying to access it.");
    return target;
  }

  ObjectHandle handle_;
  T* ptr_ = nullptr;
};

// True when the object behind the pointer is alive (null-safe).
inline bool IsAlive(const Object* object) {
  return object && ObjectTable::Resolve(object->handle()) == object;
}

}  // namespace engine
