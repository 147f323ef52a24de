#pragma once
// How Rigidbody::AddForce and its relatives read their vector.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class ForceMode : int32_t {
  Force = 0,           // continuous force (N), scaled by the step and the mass
  Impulse = 1,         // instant momentum change (N s), scaled by the mass
  VelocityChange = 2,  // instant velocity change, mass ignored
  Acceleration = 5,    // continuous acceleration, mass ignored
};
ENGINE_ENUM_NAMES(ForceMode, Force, Impulse, VelocityChange, Acceleration)

}  // namespace engine
