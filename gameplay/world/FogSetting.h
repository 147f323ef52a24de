#pragma once
// Authored fog of a world's render settings. `fogMode` is stored as the renderer's number for
// the mode (1 linear, 2 exponential, 3 exponential squared).

#include "engine/core/Json.h"
#include "engine/render/RenderSettings.h"
#include "gameplay/world/JsonColor.h"

namespace Gameplay::Level {

class FogSetting {
 public:
  bool isFog = false;
  JsonColor fogColor;
  engine::FogMode fogMode = engine::FogMode::Linear;
  float start = 0.0f;  // fog start distance
  float end = 0.0f;    // fog end distance

  // Colour, mode and distances, then fog on or off.
  void InstallFogSetting() const;
  // Authoring: takes the renderer's current fog.
  void BakeFogSetting();

  ENGINE_JSON_RECORD(FogSetting, isFog, fogColor, fogMode, start, end)
};

}  // namespace Gameplay::Level
