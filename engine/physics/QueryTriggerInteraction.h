#pragma once
// Whether a physics query reports trigger colliders.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class QueryTriggerInteraction : int32_t {
  UseGlobal = 0,  // Physics::queriesHitTriggers decides
  Ignore = 1,
  Collide = 2,
};
ENGINE_ENUM_NAMES(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

}  // namespace engine
