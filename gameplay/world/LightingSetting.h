#pragma once
// Authored lighting of a world's render settings.

#include "engine/core/Json.h"
#include "gameplay/world/JsonColor.h"

namespace Gameplay::Level {

class LightingSetting {
 public:
  JsonColor ambientColor;
  JsonColor realtimeShadowColor;  // authored; never applied

  // Ambient light from `ambientColor`.
  void InstallLightSetting() const;
  // Authoring: takes the renderer's current ambient colour.
  void BakeLightingSetting();

  ENGINE_JSON_RECORD(LightingSetting, ambientColor, realtimeShadowColor)
};

}  // namespace Gameplay::Level
