#pragma once
// An authored data asset type with no fields; nothing uses it.

#include "engine/core/Json.h"

namespace Scripts::Manager {

class AudioManagerSO {
 public:
  ENGINE_JSON_RECORD(AudioManagerSO)
};

}  // namespace Scripts::Manager
