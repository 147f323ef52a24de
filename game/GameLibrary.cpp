#include "game/GameLibrary.h"

#include "drivemodels/DriveModelsLibrary.h"
#include "drivemodels/WheelCarDriveModel.h"
#include "engine/EngineLibrary.h"
#include "engine/core/ClassRegistry.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ads/AdManager.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/GM_Garage.h"
#include "game/flow/GM_Level.h"
#include "game/flow/Loading.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/SplashScene.h"
#include "game/ui/BaseGUI_ScaleAnim.h"
#include "game/ui/ButtonTab.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UIBlackFadeLoading.h"
#include "game/ui/UIElement_BtnMoveDirection.h"
#include "game/ui/UIElement_BtnNOS.h"
#include "game/ui/UIInputController.h"
#include "game/ui/UI_GamePlay.h"
#include "game/ui/UI_Popup_UpdateItemProgress.h"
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
  // The screen registry and the shared screen pieces, found by name by scene data.
  engine::ClassRegistry::Register<GM_UI, engine::Component>(0);
  engine::ClassRegistry::Register<BaseGUI_ScaleAnim, engine::Component>(0);
  engine::ClassRegistry::Register<UIBlackFadeLoading, engine::Component>(0);
  engine::ClassRegistry::Register<ButtonTab, engine::Component>(0);
  // The start-up scenes' components.
  engine::ClassRegistry::Register<SplashScene, engine::Component>(0);
  engine::ClassRegistry::Register<LoadingScene, engine::Component>(0);
  engine::ClassRegistry::Register<Loading, engine::Component>(0);
  // The in-game screen and its touch controls.
  engine::ClassRegistry::Register<UIInputController, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_BtnMoveDirection, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_BtnNOS, engine::Component>(0);
  engine::ClassRegistry::Register<UI_GamePlay, engine::Component>(0);
  // The free-car progress popup.
  engine::ClassRegistry::Register<UI_Popup_UpdateItemProgress, engine::Component,
                                  BaseGUI_ScaleAnim>(0);
  // The flow parts of the game manager, the garage manager and the game's ad facade.
  engine::ClassRegistry::Register<GM_Flow, engine::Component>(0);
  engine::ClassRegistry::Register<GM_Level, engine::Component>(0);
  engine::ClassRegistry::Register<GM_Garage, engine::Component>(0);
  engine::ClassRegistry::Register<AdManager, engine::Component>(0);
}

}  // namespace kart
