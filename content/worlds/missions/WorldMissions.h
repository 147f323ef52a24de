#pragma once
// The missions of the sample worlds: three per layout, in the order the level-complete popup's
// rows show them (finish the world, then two time limits, the second the harder).

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"

class MissionBase;

namespace content {

struct MissionEntry {
  const char* description;
  EMissionName name;
  float required;
  ESuccessCondition condition;
};

const std::vector<MissionEntry>& MeadowMissions();
const std::vector<MissionEntry>& CanyonMissions();

// Adds a "Missions" object under the world's root with a child per entry carrying
// its MissionBase, in order;
// returns them for the world's WorldManager.
std::vector<engine::Ref<MissionBase>> AddWorldMissions(engine::GameObject& root,
                                                       const std::vector<MissionEntry>& missions);

}  // namespace content
