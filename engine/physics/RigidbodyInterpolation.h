#pragma once
// How a body's pose would be smoothed between fixed steps for drawing. The engine is headless:
// the setting is kept for authored data and does not change the simulation.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class RigidbodyInterpolation : int32_t { None = 0, Interpolate = 1, Extrapolate = 2 };
ENGINE_ENUM_NAMES(RigidbodyInterpolation, None, Interpolate, Extrapolate)

}  // namespace engine
