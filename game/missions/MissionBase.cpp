/*
 * Scores one mission from the hub's completion reports. Start subscribes OnLevelCompleted; a
 * report of the mission's kind goes to set_iPointCompleteCurrent, which stores the points, asks
 * Meets and sets the state. SetMissionCompleteState bypasses the points.
 */
#include "game/missions/MissionBase.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "game/GM.h"
#include "game/GM_Action.h"

namespace {
using MissionHandler = engine::Event<EMissionName, float>::Handler;
}  // namespace

void MissionBase::set_eMisionState(EMisionState value) {
  if (_eMisionState != value) _eMisionState = value;
}

void MissionBase::set_iPointCompleteCurrent(float value) {
  // An unchanged value is not scored again, so a verdict given by SetMissionCompleteState survives
  // a repeated report.
  if (value == _iPointCompleteCurrent) return;
  _iPointCompleteCurrent = value;
  const bool success = Meets(eSuccessCondition, _iPointCompleteCurrent, iPointRequite);
  set_eMisionState(success ? EMisionState::Success : EMisionState::Failed);
}

void MissionBase::SetMissionCompleteState(bool success) {
  set_eMisionState(success ? EMisionState::Success : EMisionState::Failed);
}

bool MissionBase::Meets(ESuccessCondition condition, float reached, float required) {
  // Fractions are dropped on both sides: 59.9 reached against 59.2 required compares 59 with 59,
  // so LessOrEqual holds and Less does not.
  const float got = std::floor(reached);
  const float need = std::floor(required);
  switch (condition) {
    case ESuccessCondition::Greater:
      return got > need;
    case ESuccessCondition::GreaterOrEqual:
      return got >= need;
    case ESuccessCondition::Equal:
      return got == need;
    case ESuccessCondition::Less:
      return got < need;
    case ESuccessCondition::LessOrEqual:
      return got <= need;
    case ESuccessCondition::NotEqual:
      return got != need;
  }
  // Reached only by a value that matches no case, since every case returns.
  throw engine::ArgumentOutOfRangeException("eSuccessCondition");
}

void MissionBase::OnLevelCompleted(EMissionName missionName, float pointComplete) {
  if (missionName == eMissionName) set_iPointCompleteCurrent(pointComplete);
}

void MissionBase::Start() {
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) {
    engine::Debug::LogError("MissionBase -> Start -> no game manager hub to hear the missions on");
    return;
  }
  actions->OnMissionCompleted += MissionHandler::Of<&MissionBase::OnLevelCompleted>(this);
  // Set only once the listener is added, so OnDestroy takes back nothing that Start did not add.
  _bSubscribed = true;
}

void MissionBase::OnDestroy() {
  if (!_bSubscribed) return;
  // The hub may be gone before the mission; then there is no event left to unsubscribe from.
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnMissionCompleted -= MissionHandler::Of<&MissionBase::OnLevelCompleted>(this);
  }
}
