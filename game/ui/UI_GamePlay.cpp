/*
 * Drives the in-race screen from the hub's events and feeds the player's first touch back to it.
 * Start registers the boosters, hooks the touch areas and buttons, and subscribes to the hub.
 * World-state events then choose which groups, tutorial objects and progress bar are visible,
 * while car, wrong-way and nitro events each switch one object. A touch during Prepare raises
 * Running on the hub, and the screen changes through its own subscription to that same event.
 */
#include "game/ui/UI_GamePlay.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/FireBaseBridge.h"

using Gameplay::Elements::Gate::EWorldState;

namespace {

using PointerHandler = UIInputController::PointerEvent::Handler;
using ClickHandler = engine::Event<>::Handler;
using StateHandler = engine::Event<EWorldState>::Handler;
using CarHandler = engine::Event<CarReferent*, CarReferent*>::Handler;
using WrongWayHandler = engine::Event<bool>::Handler;
using NosHandler = engine::Event<ENosState, ENosState>::Handler;

// An unassigned reference is skipped, so a layout may leave out widgets without breaking the state
// changes.
void SetShown(const UI_GamePlay::ObjectRef& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

void SetAllShown(const std::vector<UI_GamePlay::ObjectRef>& objects, bool shown) {
  for (const UI_GamePlay::ObjectRef& object : objects) SetShown(object, shown);
}

void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* target = button.Get()) target->gameObject()->SetActive(shown);
}

// The loaded world's state; None when no world is loaded.
EWorldState LoadedWorldState() {
  // The state is read from the world itself at the time of the call, not remembered from the last
  // event.
  auto* loader = Gameplay::Level::LevelGenerator::TryGetInstance();
  auto* world = loader ? loader->worldManagerCurrent().Get() : nullptr;
  return world ? world->eWorldStateCurrent : EWorldState::None;
}

}  // namespace

// ---- world state

void UI_GamePlay::OnWorldStateChange(EWorldState state) {
  switch (state) {
    case EWorldState::None:
      // None leaves the screen exactly as the previous state set it.
      return;
    case EWorldState::Prepare:
      OnWorldStateChangeToPrepare();
      return;
    case EWorldState::Running:
      OnWorldStateChangeToRunning();
      return;
    case EWorldState::Completed:
      OnWorldStateChangeToCompleted();
      return;
  }
  // Each case above returns, so only a value without a case gets here. A state added to the enum
  // needs its own case.
  throw engine::ArgumentOutOfRangeException("state");
}

void UI_GamePlay::OnWorldStateChangeToPrepare() {
  SetBottomGroupsShown(true);
  // The start button is hidden even while waiting to start; a press on a touch area starts the run
  // through OnClickMove.
  SetButtonShown(_btnTapToStart, false);
  SetProgressBarShown(false);
  // The tutorial shows only while the stored level number is exactly 1, and Running hides it
  // again.
  SetTutorialShown(Data::UserLocalData::Instance()->iLevelFake == 1);
}

void UI_GamePlay::OnWorldStateChangeToRunning() {
  SetBottomGroupsShown(true);
  SetButtonShown(_btnTapToStart, false);
  SetProgressBarShown(true);
  SetTutorialShown(false);
}

void UI_GamePlay::OnWorldStateChangeToCompleted() {
  // Takes the controls away once the run is over; the next Prepare or Running brings them back.
  SetBottomGroupsShown(false);
  SetProgressBarShown(false);
  SetTutorialShown(false);
}

// ---- other hub listeners

void UI_GamePlay::OnCarReferentCurrentChange(CarReferent* /*from*/, CarReferent* to) {
  // A null car is reported and the bottom controls stay as they were.
  if (!to) {
    engine::Debug::LogError("UI_GamePlay -> OnCarReferentCurrentChange -> no new car");
    return;
  }
  // The car's pack decides whether the parent of the bottom controls shows. This is separate from
  // SetBottomGroupsShown, which switches the single groups by world state.
  switch (to->eCarPack) {
    case ECarPack::Kart:
    case ECarPack::Prometheus:
      SetShown(_objBotParent, true);
      return;
    case ECarPack::TCCA:
      SetShown(_objBotParent, false);
      return;
  }
  throw engine::ArgumentOutOfRangeException("");
}

void UI_GamePlay::OnWrongWayChangeTo(bool wrong) { SetShown(_objWongWay, wrong); }

void UI_GamePlay::OnNosStateChange(ENosState from, ENosState to) {
  // Only the step from Full to Running flashes; reaching Running from another state does not.
  if (from != ENosState::Full || to != ENosState::Running) return;
  SetShown(_objWhiteFlash, true);
  // A flash shown again restarts its second.
  _flashHide.Kill();
  // The handle is kept so that the next flash can cancel this pending hide; otherwise the older
  // call would cut the newer flash short. The target ties the call to this screen, whose pointer
  // the lambda holds.
  _flashHide = engine::Tweens::DelayedCall(kFlashSeconds, [this] {
                 SetShown(_objWhiteFlash, false);
               }).SetTarget(this);
}

// ---- presses

void UI_GamePlay::OnClickMove(const engine::PointerEventData& /*data*/) {
  // The touch areas are also pressed while driving, so the state check lets a press start the run
  // only during Prepare. With no world loaded the state is None and nothing is raised.
  if (LoadedWorldState() == EWorldState::Prepare) RaiseRunning();
}

void UI_GamePlay::OnClickGarage() {
  Brix::FireBaseBridge::Instant()->LogEventWithOneParam(kGarageOpenedEvent);
}

void UI_GamePlay::OnClickBtnTapToStart() { RaiseRunning(); }

void UI_GamePlay::RaiseRunning() {
  // Nothing on the screen is switched here: the widgets follow when OnWorldStateChange hears the
  // event like the other listeners.
  if (GM_Action* actions = GM::Instant()->actions.Get()) {
    actions->OnWorldStateChange.Invoke(EWorldState::Running);
  }
}

// ---- lifecycle

void UI_GamePlay::Start() {
  // Runs before the hub is looked up, so the boosters are registered even if no hub is found.
  RegisterStartActions();
  // All five areas share one handler, so touching any of them can start the run.
  for (UIInputController* area : TouchAreas()) {
    if (area) area->ON_POINTER_DOWN += PointerHandler::Of<&UI_GamePlay::OnClickMove>(this);
  }
  if (engine::Button* garage = _btnGarage.Get()) {
    garage->onClick += ClickHandler::Of<&UI_GamePlay::OnClickGarage>(this);
  }
  if (engine::Button* tapToStart = _btnTapToStart.Get()) {
    tapToStart->onClick += ClickHandler::Of<&UI_GamePlay::OnClickBtnTapToStart>(this);
  }
  if (GM_Action* actions = GM::Instant()->actions.Get()) {
    actions->OnWorldStateChange += StateHandler::Of<&UI_GamePlay::OnWorldStateChange>(this);
    actions->OnCarReferentCurrentChange +=
        CarHandler::Of<&UI_GamePlay::OnCarReferentCurrentChange>(this);
    actions->OnWrongWayChangeTo += WrongWayHandler::Of<&UI_GamePlay::OnWrongWayChangeTo>(this);
    actions->OnNosStateChange += NosHandler::Of<&UI_GamePlay::OnNosStateChange>(this);
    // Set once all four hub events are subscribed; OnDestroy relies on it.
    _bSubscribed = true;
  } else {
    engine::Debug::LogError("UI_GamePlay -> Start -> the game manager has no hub");
  }
  // The wrong-way sign starts hidden and then follows OnWrongWayChangeTo.
  SetShown(_objWongWay, false);
}

void UI_GamePlay::OnDestroy() {
  if (!_bSubscribed) return;
  // The hub is asked for in the form that can return null, since the game manager may be destroyed
  // before this screen.
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  for (UIInputController* area : TouchAreas()) {
    if (area) area->ON_POINTER_DOWN -= PointerHandler::Of<&UI_GamePlay::OnClickMove>(this);
  }
  // Mirrors the subscriptions in Start. An event added there needs its removal here, or the hub
  // would keep a handler to a destroyed screen.
  actions->OnWorldStateChange -= StateHandler::Of<&UI_GamePlay::OnWorldStateChange>(this);
  actions->OnCarReferentCurrentChange -=
      CarHandler::Of<&UI_GamePlay::OnCarReferentCurrentChange>(this);
  actions->OnWrongWayChangeTo -= WrongWayHandler::Of<&UI_GamePlay::OnWrongWayChangeTo>(this);
  actions->OnNosStateChange -= NosHandler::Of<&UI_GamePlay::OnNosStateChange>(this);
}

// ---- helpers

std::array<UIInputController*, 5> UI_GamePlay::TouchAreas() const {
  // Resolved anew on each call. An unassigned area gives a null entry, so callers must check each
  // one.
  return {_inputDirectionLeft.Get(), _inputDirectionRight.Get(), _inputDirectionUp.Get(),
          _inputDirectionDown.Get(), _inputNOS.Get()};
}

void UI_GamePlay::RegisterStartActions() {
  // Cleared first so that a repeated call does not list a booster twice.
  _listIStartRegisterAction.clear();
  for (size_t i = 0; i < _arrObjSkillItem.size(); ++i) {
    engine::GameObject* item = _arrObjSkillItem[i].Get();
    // An empty slot and an object without the component end in the same error, which names the
    // slot's index; the remaining boosters are still collected.
    auto* action = item ? item->GetComponent<IStartRegisterAction>() : nullptr;
    if (!action) {
      engine::Debug::LogError(engine::Format(
          "UI_GamePlay -> Start -> booster object {0} carries no IStartRegisterAction", i));
      continue;
    }
    // The list holds plain pointers owned by the booster objects, so an entry is valid only as
    // long as its object.
    _listIStartRegisterAction.push_back(action);
  }
  // A second pass, so the list is complete before the first StartRegister runs.
  for (IStartRegisterAction* action : _listIStartRegisterAction) action->StartRegister();
}

// The four groups are switched together, so Prepare, Running and Completed cannot leave only some
// of them visible.
void UI_GamePlay::SetBottomGroupsShown(bool shown) {
  SetShown(_objBotLeft, shown);
  SetShown(_objBotRight, shown);
  SetShown(_objBotMid, shown);
  SetShown(_objMidRight, shown);
}

void UI_GamePlay::SetTutorialShown(bool shown) { SetAllShown(_arrObjTutorial, shown); }

void UI_GamePlay::SetProgressBarShown(bool shown) {
  // Switches the slider's whole object, not its value, so hiding the bar does not reset its
  // progress.
  if (engine::Slider* slider = _sliderProgressbar.Get()) slider->gameObject()->SetActive(shown);
}
