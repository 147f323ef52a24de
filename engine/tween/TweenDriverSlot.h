#pragma once
// TweenDriverSlot: room inside a tween record for its driver, so starting a tween builds the
// driver in place instead of on the heap. The record keeps the slot across reuses; Reset ends the
// driver (and whatever its callbacks hold) when the tween's record is freed.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenDriver.h"

namespace engine::detail {

class TweenDriverSlot {
 public:
  // Room for the largest driver the tweening library makes (a property driver of a colour or a
  // quaternion: two callbacks and three values).
  static constexpr std::size_t kCapacity = 128;

  TweenDriverSlot() = default;
  TweenDriverSlot(const TweenDriverSlot&) = delete;
  TweenDriverSlot& operator=(const TweenDriverSlot&) = delete;
  ~TweenDriverSlot() { Reset(); }

  // Ends the driver held, then builds a Driver from `args`. If that throws, the slot is empty.
  template <class Driver, class... Args>
  Driver& Emplace(Args&&... args) {
    static_assert(std::is_base_of_v<TweenDriver, Driver>);
    static_assert(sizeof(Driver) <= kCapacity, "the driver does not fit a tween record");
    static_assert(alignof(Driver) <= alignof(std::max_align_t));
    Reset();
    Driver* driver = ::new (static_cast<void*>(bytes_)) Driver(std::forward<Args>(args)...);
    driver_ = driver;
    return *driver;
  }

  void Reset() {
    if (!driver_) return;
    TweenDriver* driver = driver_;
    driver_ = nullptr;
    driver->~TweenDriver();
  }

  TweenDriver* get() const { return driver_; }
  explicit operator bool() const { return driver_ != nullptr; }
  TweenDriver* operator->() const { return driver_; }

 private:
  alignas(std::max_align_t) std::byte bytes_[kCapacity];
  TweenDriver* driver_ = nullptr;
};

}  // namespace engine::detail
