#include "game/GameLibrary.h"

#include "drivemodels/DriveModelsLibrary.h"
#include "drivemodels/WheelCarDriveModel.h"
#include "engine/EngineLibrary.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "sdk/SdkLibrary.h"
#include "services/ServicesLibrary.h"
#include "util/UtilLibrary.h"

namespace kart {

void RegisterGameLibrary() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::RegisterEngineLibrary();
  services::RegisterServicesLibrary();
  RegisterDriveModelsLibrary();
  RegisterUtilLibrary();
  Brix::RegisterSdkLibrary();
  // The wheel-collider drive model hears the cheat tools' suspension-spring event of the game's
  // hub.
  WheelCarDriveModel::SetSuspensionSpringSource([]() -> WheelCarDriveModel::SpringEvent* {
    GM_Action* actions = GM::ActionsIfAlive();
    return actions ? &actions->OnSuspensionSpringChange : nullptr;
  });
}

}  // namespace kart
