/*
 * Passes a vibration request on to the device service after checking the player's setting and then
 * the platform; failing either ends the call silently.
 */
#include "game/flow/VibrationManager.h"

#include "engine/core/Application.h"
#include "game/data/UserLocalData.h"
#include "services/vibration/VibrationService.h"

namespace Manager {

void VibrationManager::Start() { services::VibrationService::Init(); }

void VibrationManager::Vibrating(int strong) {
  if (!Data::UserLocalData::Instance()->SettingData.IsEnableVibrate()) return;
  if (!engine::Application::isMobilePlatform()) return;
  services::VibrationService::Vibrate(strong);
}

}  // namespace Manager
