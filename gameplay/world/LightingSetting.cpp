/*
 * Copies the ambient colour to the renderer and back; the shadow colour takes no part.
 */
#include "gameplay/world/LightingSetting.h"

#include "engine/render/RenderSettings.h"

namespace Gameplay::Level {

void LightingSetting::InstallLightSetting() const {
  engine::RenderSettings::set_ambientLight(ambientColor);
}

void LightingSetting::BakeLightingSetting() {
  ambientColor = engine::RenderSettings::ambientLight();
}

}  // namespace Gameplay::Level
