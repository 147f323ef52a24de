#pragma once
// One authored prewarm entry of the effect pool: which template, and how many instances of it
// to have waiting before the first spawn.

#include <cstdint>

#include "engine/core/Ref.h"

namespace CustomExtension::Generic {

class RecycleObject;

struct PrepareObj {
  engine::Ref<RecycleObject> obj;
  int32_t prepareNumber = 0;
};

}  // namespace CustomExtension::Generic
