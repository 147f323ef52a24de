#pragma once
// A mission placed in a world (finish it, beat a time limit, collect coins). The hub reports a
// kind of mission with the points reached; a mission of that kind stores them and is scored on
// every change: the floors of the reached and the required value are compared by the mission's
// condition, Success when it holds, Failed when not. Nothing reports CollectCoin, so such a
// mission stays None.

#include <string>

#include "engine/core/Component.h"
#include "game/data/GameEnums.h"

class MissionBase : public engine::Behaviour {
 public:
  // ---- authored

  // The mission's name as its result row shows it.
  std::string sDescription;
  EMissionName eMissionName = EMissionName::Finish;
  // The required value.
  float iPointRequite = 0.0f;
  ESuccessCondition eSuccessCondition = ESuccessCondition::GreaterOrEqual;

  // ---- state

  EMisionState eMisionState() const { return _eMisionState; }
  // Stores only a changed value; raises nothing.
  void set_eMisionState(EMisionState value);
  float iPointCompleteCurrent() const { return _iPointCompleteCurrent; }
  // An equal value does nothing; otherwise stores it and scores the mission. A condition
  // outside the six throws ArgumentOutOfRangeException after the value was stored, leaving the
  // state as it was.
  void set_iPointCompleteCurrent(float value);

  // A direct verdict: Success for true, Failed for false.
  void SetMissionCompleteState(bool success);

  // The comparison of the floors of both values; throws ArgumentOutOfRangeException for a
  // condition outside the six.
  static bool Meets(ESuccessCondition condition, float reached, float required);

  // ---- hub listener

  // A report of this mission's kind sets the reached value; other kinds are ignored.
  void OnLevelCompleted(EMissionName missionName, float pointComplete);

  void Start() override;
  void OnDestroy() override;

 private:
  EMisionState _eMisionState = EMisionState::None;
  float _iPointCompleteCurrent = 0.0f;
  bool _bSubscribed = false;
};
