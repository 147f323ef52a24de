/*
 * Counts deaths since the last flag or world load, opens the special offer when the count reaches
 * the current threshold, and closes the black fade once a world has loaded or the car is grounded.
 * Start subscribes the handlers and OnDestroy removes them. _iPopupShowCount selects the threshold
 * and only moves forward here, while _iDeadCountContinue is the running count that a reached flag,
 * a loaded world or an offer sets back to 0.
 */
#include "game/flow/GM_Flow_UI.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/ui/GM_UI.h"
#include "game/ui/PopupSpecialOffer.h"
#include "game/ui/UIBlackFadeLoading.h"

namespace {

using Gameplay::Elements::CheckPoint;
using Gameplay::Elements::Gate::WorldManager;
using DieHandler = engine::Event<>::Handler;
using FlagHandler = engine::Event<CheckPoint*, CheckPoint*>::Handler;
using WorldHandler = engine::Event<WorldManager*>::Handler;
using GroundedHandler = engine::Event<bool>::Handler;

}  // namespace

void GM_Flow_UI::Start() {
  GM_Action* actions = GM::Instant()->actions.Get();
  if (!actions) {
    engine::Debug::LogError("GM_Flow_UI -> Start -> the game manager has no hub");
    return;
  }
  actions->OnPlayerDie += DieHandler::Of<&GM_Flow_UI::OnPlayerDie>(this);
  actions->OnPlayerReachCheckPoint += FlagHandler::Of<&GM_Flow_UI::OnPlayerReachCheckPoint>(this);
  actions->OnNewWorldLoaded += WorldHandler::Of<&GM_Flow_UI::OnNewWorldLoaded>(this);
  actions->OnCarGroundedChange += GroundedHandler::Of<&GM_Flow_UI::OnCarGroundedChange>(this);
  // Reached only when a hub was found, so OnDestroy skips the removal if nothing was added.
  _bSubscribed = true;
}

void GM_Flow_UI::OnDestroy() {
  if (!_bSubscribed) return;
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->OnPlayerDie -= DieHandler::Of<&GM_Flow_UI::OnPlayerDie>(this);
  actions->OnPlayerReachCheckPoint -= FlagHandler::Of<&GM_Flow_UI::OnPlayerReachCheckPoint>(this);
  actions->OnNewWorldLoaded -= WorldHandler::Of<&GM_Flow_UI::OnNewWorldLoaded>(this);
  actions->OnCarGroundedChange -= GroundedHandler::Of<&GM_Flow_UI::OnCarGroundedChange>(this);
}

void GM_Flow_UI::OnPlayerDie() {
  // Tested before the count goes up, so deaths below this level do not add to it.
  if (Data::UserLocalData::Instance()->iLevelFake < iFirstShowCondition) return;
  const size_t shown = static_cast<size_t>(_iPopupShowCount);
  // Each offer uses up one threshold; past the end of the list, deaths open nothing more.
  if (_iPopupShowCount < 0 || shown >= arrIntShowWhenDieSameCP.size()) return;
  ++_iDeadCountContinue;
  // With thresholds 3 and 5, the third death in a row opens the first offer and five further
  // deaths without a new flag open the second.
  if (_iDeadCountContinue < arrIntShowWhenDieSameCP[shown]) return;
  engine::Debug::Log(kOpenOfferLog);
  if (GM_UI* ui = GM::Instant()->ui.Get()) {
    ui->OpenUI<PopupSpecialOffer>();
  } else {
    engine::Debug::LogError("GM_Flow_UI -> OnPlayerDie -> no screen registry");
  }
  _iDeadCountContinue = 0;
  ++_iPopupShowCount;
}

void GM_Flow_UI::OnPlayerReachCheckPoint(CheckPoint* /*from*/, CheckPoint* /*to*/) {
  _iDeadCountContinue = 0;
}

void GM_Flow_UI::OnNewWorldLoaded(WorldManager* /*world*/) {
  _iDeadCountContinue = 0;
  CloseBlackFade();
}

void GM_Flow_UI::OnCarGroundedChange(bool grounded) {
  if (grounded) CloseBlackFade();
}

void GM_Flow_UI::CloseBlackFade() {
  GM_UI* ui = GM::Instant()->ui.Get();
  UIBlackFadeLoading* fade = ui ? ui->GetUI<UIBlackFadeLoading>() : nullptr;
  // A fade that is not showing has nothing to close: closing it would ask the registry to
  // close a screen that is already hidden (every grounded bump of the car would).
  if (!fade || !fade->gameObject()->activeSelf()) return;
  fade->Close();
}
