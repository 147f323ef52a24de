#pragma once
// One render-setting variant of a world: its lighting, its fog and its sky material, each an
// asset of its own named by resource path (see DataAssetRef).

#include "engine/core/Json.h"
#include "gameplay/world/DataAssetRef.h"
#include "gameplay/world/FogSetting.h"
#include "gameplay/world/LightingSetting.h"
#include "gameplay/world/MaterialAsset.h"

namespace Gameplay::Level {

class SettingWorld {
 public:
  DataAssetRef<Gameplay::Level::LightingSetting> lightingSetting;
  DataAssetRef<Gameplay::Level::FogSetting> fogSetting;
  DataAssetRef<MaterialAsset> skyBox;  // none: no sky material

  Gameplay::Level::LightingSetting* LightingSetting() const { return lightingSetting.get(); }
  Gameplay::Level::FogSetting* FogSetting() const { return fogSetting.get(); }

  // Sky material, ambient light, then the fog. A lighting or fog reference that names no asset
  // leaves that part of the renderer's settings as it is.
  void InstallSetting() const;

  ENGINE_JSON_RECORD(SettingWorld, lightingSetting, fogSetting, skyBox)
};

}  // namespace Gameplay::Level
