#pragma once
// How a body is kept from passing through thin colliders at speed.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

// Every continuous mode turns on swept collision for the body; Discrete tests poses only.
enum class CollisionDetectionMode : int32_t {
  Discrete = 0,
  Continuous = 1,
  ContinuousDynamic = 2,
  ContinuousSpeculative = 3,
};
ENGINE_ENUM_NAMES(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic,
                  ContinuousSpeculative)

}  // namespace engine
