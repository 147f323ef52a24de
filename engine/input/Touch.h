#pragma once
// One finger on the screen, as the input reports it for the current frame.

#include <cstdint>

#include "engine/core/EnumNames.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : std::int32_t {
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4
};
ENGINE_ENUM_NAMES(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

}  // namespace engine
