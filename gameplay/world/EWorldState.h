#pragma once
// The state of the loaded world.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Gameplay::Elements::Gate {

enum class EWorldState : int32_t { None = 0, Prepare = 1, Running = 2, Completed = 3 };
ENGINE_ENUM_NAMES(EWorldState, None, Prepare, Running, Completed);

}  // namespace Gameplay::Elements::Gate
