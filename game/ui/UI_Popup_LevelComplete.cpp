/*
 * Closes out a finished level: it counts the stars, pays coins for them and offers the buttons
 * that lead on. Loading a world ties its missions to the bars, and completing it schedules the
 * star count. Each opening then waits, pays, moves the record to the next world and only then
 * accepts presses. _bPaid guards that order, because Next relies on the record having moved on and
 * Restart undoes that move. The hub listeners stay attached while the popup is closed, since
 * worlds load and complete without it being open.
 */
#include "game/ui/UI_Popup_LevelComplete.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ads/FirebaseKeys.h"
#include "game/data/UserLocalData.h"
#include "game/data/WorldDataDynamic.h"
#include "game/flow/GM_Flow.h"
#include "game/missions/MissionBase.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UIBlackFadeLoading.h"
#include "game/ui/UIElement_MissionBar.h"
#include "game/ui/UI_GamePlay.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/FireBaseBridge.h"

using Gameplay::Elements::Gate::EWorldState;
using Gameplay::Elements::Gate::WorldManager;

namespace {

using ClickHandler = engine::Event<>::Handler;
using WorldHandler = engine::Event<WorldManager*>::Handler;
using StateHandler = engine::Event<EWorldState>::Handler;

Data::UserLocalData& Record() { return *Data::UserLocalData::Instance(); }

// The generator's own lookup is used only when there is no game manager. A manager without a
// generator gives null.
Gameplay::Level::LevelGenerator* Loader() {
  GM* gm = GM::IfAlive();
  return gm ? gm->levelGenerator.Get() : Gameplay::Level::LevelGenerator::TryGetInstance();
}

GM_UI* Screens() {
  GM* gm = GM::IfAlive();
  return gm ? gm->ui.Get() : nullptr;
}

// A missing bar, a bar without a mission and an unfinished mission all count as not succeeded. The
// star count and the payment share this test, so they judge a mission alike.
bool Succeeded(const UIElement_MissionBar* bar) {
  const MissionBase* mission = bar ? bar->mission.Get() : nullptr;
  return mission && mission->eMisionState() == EMisionState::Success;
}

void AddClick(const engine::Ref<engine::Button>& button, ClickHandler handler) {
  if (engine::Button* target = button.Get()) target->onClick += handler;
}

void RemoveClick(const engine::Ref<engine::Button>& button, ClickHandler handler) {
  if (engine::Button* target = button.Get()) target->onClick -= handler;
}

}  // namespace

// ---- buttons

void UI_Popup_LevelComplete::OnClickShop() {
  if (!_bPaid) return;
  LogPress("garage");
}

void UI_Popup_LevelComplete::OnClickRestart() {
  // Presses before the payment are ignored: the record hasn't moved on yet, so there would be
  // nothing to step back from.
  if (!_bPaid) return;
  Data::UserLocalData& record = Record();
  // Undoes the increment made when the payment went through: a level counter of 7 became 8 on
  // opening and returns to 7 here. The coins paid are kept.
  --record.iLevelFake;
  LogPress("restart");
  record.SetCurrentWorldToPreviousWorld();
  // Comes after the step back, so that the current level is the one about to be replayed.
  record.ClearCurrentLevelData();
  if (FirebaseKeys::inter_completed_restart().BooleanValue()) {
    if (GM_Flow* flow = GM::Instant()->flow.Get()) flow->TryShowInter(false);
  }
  LoadCurrentWorld();
}

void UI_Popup_LevelComplete::OnClickNext() {
  // The record already points at the next world once _bPaid is set, so this handler only has to
  // load it.
  if (!_bPaid) return;
  LogPress("next");
  if (FirebaseKeys::inter_completed_next().BooleanValue()) {
    if (GM_Flow* flow = GM::Instant()->flow.Get()) flow->TryShowInter(false);
  }
  LoadCurrentWorld();
}

void UI_Popup_LevelComplete::LoadCurrentWorld() {
  // The payment and the buttons are done with until the next opening.
  _bPaid = false;
  SetButtonsInteractable(false);
  // Both Next and Restart arrive here; which world loads depends only on what the record calls
  // current. If that or the loader is missing, the error is logged and the screens still change.
  const Data::WorldDataDynamic* row = Record().WorldDynamicDataCurrent();
  Gameplay::Level::LevelGenerator* loader = Loader();
  if (!row || !loader) {
    engine::Debug::LogError(
        "UI_Popup_LevelComplete -> LoadCurrentWorld -> no current world or no world loader");
  } else {
    loader->GenerateWorld(row->iWorldId, true);
  }
  GM_UI* ui = Screens();
  if (!ui) {
    engine::Debug::LogError("UI_Popup_LevelComplete -> LoadCurrentWorld -> no screen registry");
    return;
  }
  ui->OpenUI<UIBlackFadeLoading>();
  ui->OpenUI<UI_GamePlay>();
  ui->CloseUI<UI_Popup_LevelComplete>();
}

// The three buttons share one event; the parameter's name tells them apart, and its value is
// always 1.
void UI_Popup_LevelComplete::LogPress(const char* parameter) {
  Brix::FireBaseBridge::Instant()->LogEventWithParameterAsync(
      kCompletedEvent,
      std::vector<Brix::FireBaseBridge::Parameter>{Brix::FireBaseBridge::Parameter(parameter, 1)});
}

void UI_Popup_LevelComplete::SetButtonsInteractable(bool interactable) {
  for (const engine::Ref<engine::Button>* button : {&_btnShop, &_btnRestart, &_btnNext}) {
    if (engine::Button* target = button->Get()) target->interactable = interactable;
  }
}

// ---- hub listeners

void UI_Popup_LevelComplete::OnNewWorldLoaded(WorldManager* world) {
  for (size_t i = 0; i < _arrMissionBar.size(); ++i) {
    UIElement_MissionBar* bar = _arrMissionBar[i].Get();
    if (!bar) continue;
    const bool has = world && i < world->arrMissionBase.size();
    // Rows and missions pair up by position. A row without a mission is emptied rather than left
    // alone, or a success from the previous world could still earn a star. With three rows and two
    // missions, the third is cleared and logged.
    bar->mission = has ? world->arrMissionBase[i] : engine::Ref<MissionBase>();
    if (world && !has) {
      engine::Debug::LogError(engine::Format(
          "UI_Popup_LevelComplete -> OnNewWorldLoaded -> the world has no mission for row {0}", i));
    }
  }
}

void UI_Popup_LevelComplete::OnWorldStateChange(EWorldState state) {
  if (state != EWorldState::Completed) return;
  // Drops a count still pending, so repeated completions lead to a single one.
  _starsDelay.Kill();
  _starsDelay = engine::Tweens::DelayedCall(
                    kStarsDelaySeconds, [this] { CountStars(); }, true)
                    .SetTarget(this);
}

// Shows one star per succeeded row and stores the total, replacing the earlier value even if that
// was higher. Rows beyond the star objects still count towards the total.
void UI_Popup_LevelComplete::CountStars() {
  int stars = 0;
  for (size_t i = 0; i < _arrMissionBar.size(); ++i) {
    const bool shown = Succeeded(_arrMissionBar[i].Get());
    stars += shown ? 1 : 0;
    if (i >= _arrObjStar.size()) continue;
    if (engine::GameObject* star = _arrObjStar[i].Get()) star->SetActive(shown);
  }
  // Writes to whichever world is current at this moment, so the count has to run before IEOnEnable
  // moves the record on.
  if (Data::WorldDataDynamic* row = Record().WorldDynamicDataCurrent()) {
    row->iStarOwned = stars;
  } else {
    engine::Debug::LogError("UI_Popup_LevelComplete -> CountStars -> the record has no world");
  }
}

// ---- opening

void UI_Popup_LevelComplete::OnEnable() {
  // Every opening starts unpaid with its buttons off, whatever state the last one left behind.
  _bPaid = false;
  SetButtonsInteractable(false);
  StartRoutine(IEOnEnable());
}

// Pays first, then advances the level counter and the world, and sets _bPaid last, so no handler
// can act on a half-updated record.
engine::Routine UI_Popup_LevelComplete::IEOnEnable() {
  co_await engine::WaitForSeconds(kPayDelaySeconds);
  const int earned = PayStars();
  if (engine::Text* label = _tmpMoneyEarn.Get()) label->text = engine::Format("+{0}", earned);
  Data::UserLocalData& record = Record();
  ++record.iLevelFake;
  record.SetCurrentWorldToNextWorld();
  _bPaid = true;
  SetButtonsInteractable(true);
}

// Adds the reward once per succeeded row and returns the sum for the label: two successes at 50
// each add 100 coins and show "+100". Without a world entry it pays 0, and the caller still moves
// on to the next world.
int UI_Popup_LevelComplete::PayStars() {
  const Gameplay::Level::LevelGenerator* loader = Loader();
  const auto* world = loader ? loader->currentWorldData.get() : nullptr;
  if (!world) {
    engine::Debug::LogError("UI_Popup_LevelComplete -> IEOnEnable -> no current world entry");
    return 0;
  }
  Data::UserLocalData& record = Record();
  int earned = 0;
  for (const engine::Ref<UIElement_MissionBar>& bar : _arrMissionBar) {
    if (!Succeeded(bar.Get())) continue;
    record.set_PlayerCurrentCoin(record.PlayerCurrentCoin() + world->iRewardPerStar);
    earned += world->iRewardPerStar;
  }
  return earned;
}

// ---- lifecycle

void UI_Popup_LevelComplete::Start() {
  AddClick(_btnShop, ClickHandler::Of<&UI_Popup_LevelComplete::OnClickShop>(this));
  AddClick(_btnRestart, ClickHandler::Of<&UI_Popup_LevelComplete::OnClickRestart>(this));
  AddClick(_btnNext, ClickHandler::Of<&UI_Popup_LevelComplete::OnClickNext>(this));
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnNewWorldLoaded += WorldHandler::Of<&UI_Popup_LevelComplete::OnNewWorldLoaded>(this);
    actions->OnWorldStateChange +=
        StateHandler::Of<&UI_Popup_LevelComplete::OnWorldStateChange>(this);
    // Remembers that the hub handlers were added, so OnDestroy removes them only in that case.
    _bSubscribed = true;
  } else {
    engine::Debug::LogError("UI_Popup_LevelComplete -> Start -> the game manager has no hub");
  }
  if (GM_UI* ui = Screens()) ui->CloseUI<UI_Popup_LevelComplete>();
  // The registry may name another screen of this type; this one closes all the same, so the
  // opening routine begun at load never pays.
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void UI_Popup_LevelComplete::OnDestroy() {
  // The delayed count calls back into this object, so it must be stopped before the object goes
  // away.
  _starsDelay.Kill();
  RemoveClick(_btnShop, ClickHandler::Of<&UI_Popup_LevelComplete::OnClickShop>(this));
  RemoveClick(_btnRestart, ClickHandler::Of<&UI_Popup_LevelComplete::OnClickRestart>(this));
  RemoveClick(_btnNext, ClickHandler::Of<&UI_Popup_LevelComplete::OnClickNext>(this));
  if (!_bSubscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnNewWorldLoaded -= WorldHandler::Of<&UI_Popup_LevelComplete::OnNewWorldLoaded>(this);
    actions->OnWorldStateChange -=
        StateHandler::Of<&UI_Popup_LevelComplete::OnWorldStateChange>(this);
  }
}
