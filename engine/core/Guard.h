#pragma once
// Runs a callback into other code and logs what it throws, so one failing part does not stop
// the others ("log and go on").

#include <exception>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {

template <class F>
bool Guarded(F&& call) noexcept {
  try {
    std::forward<F>(call)();
    return true;
  } catch (...) {
    Debug::LogException(std::current_exception());
    return false;
  }
}

}  // namespace engine
