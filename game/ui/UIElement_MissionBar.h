#pragma once
// One result row of the level-complete popup: the mission's name, its result ("12s/60s" for a
// time limit, "1/1" otherwise, floors of the reached and the required value) coloured by
// success or failure, and a star shown only for a successful mission. The row fills itself two
// end-of-frames after each time it becomes active, so the scores of the completion are in.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

class MissionBase;

class UIElement_MissionBar : public engine::Behaviour {
 public:
  // ---- authored

  engine::Color32 _colorTMPSuccess{52, 199, 89, 255};
  engine::Color32 _colorTMPFailure{255, 59, 48, 255};
  engine::Ref<engine::Text> _tmpMissionName;
  engine::Ref<engine::Text> _tmpMissionResult;
  engine::Ref<engine::GameObject> _objStar;

  // ---- state

  // The mission shown; set by the popup when a world loads.
  engine::Ref<MissionBase> mission;

  // The result text of a mission: "{reached}s/{required}s" for TimeLimit, "{reached}/{required}"
  // otherwise, both floored.
  static std::string ResultText(const MissionBase& mission);

  // Starts the fill when the row has a mission.
  void OnWorldStateChangeToCompletedDelay();
  // Writes the mission's name and result, colours the result and shows the star for Success.
  void Fill();

  void OnEnable() override;

 private:
  engine::Routine IEOnWorldStateChangeToCompletedDelay();
};
