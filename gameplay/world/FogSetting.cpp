/*
 * Moves one fog set-up between this record and the engine's global render settings:
 * InstallFogSetting writes the stored values out, and BakeFogSetting reads the current ones in.
 */
#include "gameplay/world/FogSetting.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace Gameplay::Level {

void FogSetting::InstallFogSetting() const {
  engine::Debug::Log("install fog setting");
  engine::Debug::Log(engine::Format("isenale fog {0}", isFog));
  engine::RenderSettings::set_fogColor(fogColor);
  engine::RenderSettings::set_fogMode(fogMode);
  engine::RenderSettings::set_fogStartDistance(start);
  engine::RenderSettings::set_fogEndDistance(end);
  engine::RenderSettings::set_fog(isFog);
}

// Overwrites the stored values, so a later InstallFogSetting brings back the fog in force at this
// call.
void FogSetting::BakeFogSetting() {
  isFog = engine::RenderSettings::fog();
  fogColor = engine::RenderSettings::fogColor();
  fogMode = engine::RenderSettings::fogMode();
  start = engine::RenderSettings::fogStartDistance();
  end = engine::RenderSettings::fogEndDistance();
}

}  // namespace Gameplay::Level
