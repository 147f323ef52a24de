/*
 * Fills one result row from the mission it was given. Enabling the row starts a routine that waits
 * and then runs Fill, which reads the mission's state and values at that later moment, not at
 * enabling. Without a mission no routine is started.
 */
#include "game/ui/UIElement_MissionBar.h"

#include <cmath>

#include "engine/core/Format.h"
#include "game/missions/MissionBase.h"

namespace {

// Rounds down, also below zero: 12.9 gives 12 and -0.5 gives -1, where a plain cast would give 0.
int Floor(float value) { return static_cast<int>(std::floor(value)); }

}  // namespace

std::string UIElement_MissionBar::ResultText(const MissionBase& mission) {
  const char* pattern = mission.eMissionName == EMissionName::TimeLimit ? "{0}s/{1}s" : "{0}/{1}";
  return engine::Format(pattern, Floor(mission.iPointCompleteCurrent()),
                        Floor(mission.iPointRequite));
}

void UIElement_MissionBar::OnEnable() { OnWorldStateChangeToCompletedDelay(); }

void UIElement_MissionBar::OnWorldStateChangeToCompletedDelay() {
  if (!mission) return;
  StartRoutine(IEOnWorldStateChangeToCompletedDelay());
}

engine::Routine UIElement_MissionBar::IEOnWorldStateChangeToCompletedDelay() {
  co_await engine::WaitForEndOfFrame();
  co_await engine::WaitForEndOfFrame();
  Fill();
}

void UIElement_MissionBar::Fill() {
  // Looked up again because the reference may have changed or emptied during the wait.
  const MissionBase* shown = mission.Get();
  if (!shown) return;
  const EMisionState state = shown->eMisionState();
  if (engine::Text* name = _tmpMissionName.Get()) name->text = shown->sDescription;
  if (engine::Text* result = _tmpMissionResult.Get()) {
    result->text = ResultText(*shown);
    // A state other than these two leaves the text in the colour it already had.
    if (state == EMisionState::Success) result->color = _colorTMPSuccess;
    if (state == EMisionState::Failed) result->color = _colorTMPFailure;
  }
  if (engine::GameObject* star = _objStar.Get()) star->SetActive(state == EMisionState::Success);
}
