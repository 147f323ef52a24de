/*
 * Makes the game's component classes known to the engine's class registry and connects the drive
 * model to the game's event hub. RegisterGameLibrary is the single entry: it lets the first call
 * through, registers the libraries underneath, installs the spring event source and then works
 * through the class list. Scene data finds these classes by name, so the call has to come before a
 * scene that uses them is loaded. The list is grouped by screen or feature, not by base type, so
 * related classes can stand in different groups.
 */
#include "game/GameLibrary.h"

#include "drivemodels/DriveModelsLibrary.h"
#include "drivemodels/WheelCarDriveModel.h"
#include "engine/EngineLibrary.h"
#include "engine/core/ClassRegistry.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ads/AdManager.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/GM_Flow_UI.h"
#include "game/flow/GM_Garage.h"
#include "game/flow/GM_Level.h"
#include "game/flow/Loading.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/SplashScene.h"
#include "game/missions/MissionBase.h"
#include "game/ui/BaseGUI_ScaleAnim.h"
#include "game/ui/BtnSettingMusic.h"
#include "game/ui/BtnSettingSound.h"
#include "game/ui/BtnSettingVibration.h"
#include "game/ui/ButtonTab.h"
#include "game/ui/CarDevelopment.h"
#include "game/ui/GM_UI.h"
#include "game/ui/ObjActiveOnEditorOnly.h"
#include "game/ui/PopupConnectionError.h"
#include "game/ui/PopupGetItem.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupSpecialOffer.h"
#include "game/ui/PopupWarningRespawn.h"
#include "game/ui/SettingElement_Slider.h"
#include "game/ui/UIBlackFadeLoading.h"
#include "game/ui/UIElementComponent_ItemUnlockByLevel.h"
#include "game/ui/UIElement_BtnItem.h"
#include "game/ui/UIElement_BtnGarage.h"
#include "game/ui/UIElement_BtnMoveDirection.h"
#include "game/ui/UIElement_BtnNOS.h"
#include "game/ui/UIElement_BtnRevive.h"
#include "game/ui/UIElement_BtnSetting.h"
#include "game/ui/UIElement_CheatButton.h"
#include "game/ui/UIElement_Cheat_HideBanner.h"
#include "game/ui/UIElement_Cheat_Spring.h"
#include "game/ui/UIElement_Cheat_TeleToFinalPos.h"
#include "game/ui/UIElement_Cheat_UnlockAllCar.h"
#include "game/ui/UIElement_Level.h"
#include "game/ui/UIElement_LogPlayerPos.h"
#include "game/ui/UIElement_MissionBar.h"
#include "game/ui/UIElement_Money.h"
#include "game/ui/UIElement_OpenSelectLevel.h"
#include "game/ui/UIElement_ProgressBar.h"
#include "game/ui/UIElement_Speed.h"
#include "game/ui/UIElement_WordCard.h"
#include "game/ui/UIInputController.h"
#include "game/ui/UIElementComponent_PlaySllectCarSFX.h"
#include "game/ui/UIElement_CarCard.h"
#include "game/ui/UIElement_StatBar.h"
#include "game/ui/UI_GamePlay.h"
#include "game/ui/UI_Garage.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "game/ui/UI_Popup_SelectLevel.h"
#include "game/ui/UI_Popup_UpdateItemProgress.h"
#include "sdk/SdkLibrary.h"
#include "services/ServicesLibrary.h"
#include "util/UtilLibrary.h"

namespace kart {

void RegisterGameLibrary() {
  // Lives as long as the process, so a second call returns without registering anything twice. The
  // flag is a plain bool with no lock, so calls must not overlap on different threads.
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, not after it: a call that comes back here during the registrations
  // below returns at once instead of recursing. It also means that if one of them throws, a later
  // call does not try again.
  registered = true;
  // The libraries underneath go first, engine first of all, so that their registrations are done
  // before the game's own classes, which name engine::Component as one of their types, are added.
  engine::RegisterEngineLibrary();
  services::RegisterServicesLibrary();
  RegisterDriveModelsLibrary();
  RegisterUtilLibrary();
  Brix::RegisterSdkLibrary();
  // The wheel-collider drive model hears the cheat tools' suspension-spring event of the game's
  // hub.
  WheelCarDriveModel::SetSuspensionSpringSource([]() -> WheelCarDriveModel::SpringEvent* {
    // The lambda captures nothing and looks the hub up on each call, so it can be installed before
    // a game manager exists and keeps no pointer to one that has since been destroyed.
    // ActionsIfAlive never creates a manager, so asking for the source has no side effect on the
    // scene.
    GM_Action* actions = GM::ActionsIfAlive();
    // The returned address points into the hub itself and is valid only as long as the hub lives.
    // Without the null check a member address would be formed from a null pointer.
    return actions ? &actions->OnSuspensionSpringChange : nullptr;
  });
  // The screen registry and the shared screen pieces, found by name by scene data.
  engine::ClassRegistry::Register<GM_UI, engine::Component>(0);
  // Registered as a class of its own here, and also listed as a type of several popups further
  // down, such as PopupSetting and PopupGetItem.
  engine::ClassRegistry::Register<BaseGUI_ScaleAnim, engine::Component>(0);
  engine::ClassRegistry::Register<UIBlackFadeLoading, engine::Component>(0);
  engine::ClassRegistry::Register<ButtonTab, engine::Component>(0);
  // The start-up scenes' components.
  engine::ClassRegistry::Register<SplashScene, engine::Component>(0);
  engine::ClassRegistry::Register<LoadingScene, engine::Component>(0);
  // Loading and LoadingScene are two separate classes, so neither line is a duplicate of the
  // other.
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
  // GM holds references to GM_Flow, GM_Level and GM_Flow_UI alike, but GM_Flow_UI is registered
  // further down, beside the special offer it opens.
  engine::ClassRegistry::Register<GM_Level, engine::Component>(0);
  engine::ClassRegistry::Register<GM_Garage, engine::Component>(0);
  engine::ClassRegistry::Register<AdManager, engine::Component>(0);
  // The missions and the level-complete popup.
  engine::ClassRegistry::Register<MissionBase, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_MissionBar, engine::Component>(0);
  engine::ClassRegistry::Register<UI_Popup_LevelComplete, engine::Component>(0);
  // The settings, connection-error, rating and respawn popups, and the settings' elements.
  engine::ClassRegistry::Register<PopupSetting, BaseGUI_ScaleAnim, engine::Component>(0);
  engine::ClassRegistry::Register<PopupConnectionError, BaseGUI_ScaleAnim, engine::Component>(0);
  engine::ClassRegistry::Register<PopupRateUs, BaseGUI_ScaleAnim, engine::Component>(0);
  // Lists engine::Component alone, while the three popups above also list BaseGUI_ScaleAnim. Being
  // called a popup does not decide which types belong in the entry.
  engine::ClassRegistry::Register<PopupWarningRespawn, engine::Component>(0);
  engine::ClassRegistry::Register<BtnSettingMusic, engine::Component>(0);
  engine::ClassRegistry::Register<BtnSettingSound, engine::Component>(0);
  engine::ClassRegistry::Register<BtnSettingVibration, engine::Component>(0);
  engine::ClassRegistry::Register<SettingElement_Slider, engine::Component>(0);
  // The garage screen and its card, stat bar and select sound.
  engine::ClassRegistry::Register<UI_Garage, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_CarCard, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_StatBar, engine::Component>(0);
  // The spelling is the class's own name. Since scene data finds classes by name, renaming the
  // class means changing the data that refers to it as well.
  engine::ClassRegistry::Register<UIElementComponent_PlaySllectCarSFX, engine::Component>(0);
  // The booster buttons, their unlock by level, the unlock popup, the special offer and the
  // flow part that opens it.
  engine::ClassRegistry::Register<UIElement_BtnItem, engine::Component, IStartRegisterAction>(0);
  engine::ClassRegistry::Register<UIElementComponent_ItemUnlockByLevel, engine::Component>(0);
  engine::ClassRegistry::Register<PopupGetItem, BaseGUI_ScaleAnim, engine::Component>(0);
  engine::ClassRegistry::Register<PopupSpecialOffer, BaseGUI_ScaleAnim, engine::Component>(0);
  engine::ClassRegistry::Register<GM_Flow_UI, engine::Component>(0);
  // The HUD widgets, the world select and the developer tools.
  engine::ClassRegistry::Register<UIElement_Speed, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_ProgressBar, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_Level, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_Money, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_BtnGarage, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_BtnSetting, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_BtnRevive, engine::Component>(0);
  engine::ClassRegistry::Register<UI_Popup_SelectLevel, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_WordCard, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_OpenSelectLevel, engine::Component>(0);
  // The three cheat buttons that follow also list UIElement_CheatButton, the type they share. The
  // spring cheat after them lists engine::Component only.
  engine::ClassRegistry::Register<UIElement_Cheat_HideBanner, UIElement_CheatButton,
                                  engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_Cheat_TeleToFinalPos, UIElement_CheatButton,
                                  engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_Cheat_UnlockAllCar, UIElement_CheatButton,
                                  engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_Cheat_Spring, engine::Component>(0);
  engine::ClassRegistry::Register<UIElement_LogPlayerPos, engine::Component>(0);
  // No build condition surrounds the developer tools or this class, so they are registered in
  // every build that compiles this function.
  engine::ClassRegistry::Register<ObjActiveOnEditorOnly, engine::Component>(0);
  engine::ClassRegistry::Register<CarDevelopment, engine::Component>(0);
}

}  // namespace kart
