#pragma once
// The in-game screen (the HUD). It shows and hides its control groups by world state and car
// model, shows the wrong-way sign and a white flash when a full nitro gauge is used, starts the
// world on the first press of any touch area while the world waits in Prepare (or on the
// tap-to-start button), and gives the booster buttons their start-up call.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Slider.h"
#include "game/data/GameEnums.h"
#include "game/ui/IStartRegisterAction.h"
#include "game/ui/UIInputController.h"
#include "gameplay/world/EWorldState.h"

class CarReferent;

class UI_GamePlay : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  // Unscaled seconds the white flash shows.
  static constexpr float kFlashSeconds = 1.0f;
  static constexpr const char* kGarageOpenedEvent = "user_open_garage";

  // ---- authored (the top groups and the settings button are layout only)

  ObjectRef _objTopLeft;
  engine::Ref<engine::Button> _btnSetting;
  engine::Ref<engine::Button> _btnGarage;
  ObjectRef _objTopMid;
  // The wrong-way sign.
  ObjectRef _objWongWay;
  engine::Ref<engine::Slider> _sliderProgressbar;
  ObjectRef _objTopRight;
  ObjectRef _objMidRight;
  // The booster buttons; each carries an IStartRegisterAction.
  std::vector<ObjectRef> _arrObjSkillItem;
  // Parent of every bottom control.
  ObjectRef _objBotParent;
  // Hints shown in Prepare of the first level.
  std::vector<ObjectRef> _arrObjTutorial;
  ObjectRef _objBotLeft;
  engine::Ref<UIInputController> _inputDirectionLeft;
  engine::Ref<UIInputController> _inputDirectionRight;
  ObjectRef _objBotRight;
  engine::Ref<UIInputController> _inputDirectionUp;
  engine::Ref<UIInputController> _inputDirectionDown;
  engine::Ref<UIInputController> _inputNOS;
  ObjectRef _objBotMid;
  engine::Ref<engine::Button> _btnTapToStart;
  // The full-screen flash.
  ObjectRef _objWhiteFlash;

  // ---- state

  // Filled from _arrObjSkillItem when the screen first shows, in array order.
  std::vector<IStartRegisterAction*> _listIStartRegisterAction;

  // ---- listeners

  void OnWorldStateChange(Gameplay::Elements::Gate::EWorldState state);
  void OnWorldStateChangeToPrepare();
  void OnWorldStateChangeToRunning();
  void OnWorldStateChangeToCompleted();
  // Kart and Prometheus cars show the bottom controls, TCCA cars hide them.
  void OnCarReferentCurrentChange(CarReferent* from, CarReferent* to);
  void OnWrongWayChangeTo(bool wrong);
  // Only Full to Running flashes.
  void OnNosStateChange(ENosState from, ENosState to);
  // A press on any touch area: the world waiting in Prepare starts running.
  void OnClickMove(const engine::PointerEventData& data);
  void OnClickGarage();
  // Starts the world running, whatever its state.
  void OnClickBtnTapToStart();

  void Start() override;
  void OnDestroy() override;

 private:
  // The touch areas a press on which starts the world, in attach order.
  std::array<UIInputController*, 5> TouchAreas() const;
  void RegisterStartActions();
  void SetBottomGroupsShown(bool shown);
  void SetTutorialShown(bool shown);
  void SetProgressBarShown(bool shown);
  static void RaiseRunning();

  bool _bSubscribed = false;
  engine::Tween _flashHide;
};
