/*
 * Applies one world's sky, light and fog to the renderer's static settings.
 */
#include "gameplay/world/SettingWorld.h"

#include "engine/render/RenderSettings.h"

namespace Gameplay::Level {

void SettingWorld::InstallSetting() const {
  // Set without a test, so a world with no skyBox does not keep the sky set before it.
  engine::RenderSettings::set_skybox(skyBox ? skyBox->material() : nullptr);
  if (lightingSetting) engine::RenderSettings::set_ambientLight(lightingSetting->ambientColor);
  if (fogSetting) fogSetting->InstallFogSetting();
}

}  // namespace Gameplay::Level
