/*
 * Holds the mission tables of the sample worlds and turns a table into scene objects. A world
 * picks one table and passes it to AddWorldMissions, which creates a child object with a
 * MissionBase per entry and returns the components in table order, so result i belongs to entry i.
 */
#include "content/worlds/missions/WorldMissions.h"

#include <string>

#include "game/missions/MissionBase.h"

namespace content {

// The meadow is a straight run of 160 m; the canyon winds for 190 m with a jump.
const std::vector<MissionEntry>& MeadowMissions() {
  // Built on the first call and shared by later ones. A finish after 45 s meets the 60 s limit but
  // not the 30 s one.
  static const std::vector<MissionEntry> missions{
      {"Finish the level", EMissionName::Finish, 1, ESuccessCondition::GreaterOrEqual},
      {"Finish within 60 seconds", EMissionName::TimeLimit, 60, ESuccessCondition::LessOrEqual},
      {"Finish within 30 seconds", EMissionName::TimeLimit, 30, ESuccessCondition::LessOrEqual},
  };
  return missions;
}

const std::vector<MissionEntry>& CanyonMissions() {
  static const std::vector<MissionEntry> missions{
      {"Finish the level", EMissionName::Finish, 1, ESuccessCondition::GreaterOrEqual},
      {"Finish within 90 seconds", EMissionName::TimeLimit, 90, ESuccessCondition::LessOrEqual},
      {"Finish within 45 seconds", EMissionName::TimeLimit, 45, ESuccessCondition::LessOrEqual},
  };
  return missions;
}

std::vector<engine::Ref<MissionBase>> AddWorldMissions(engine::GameObject& root,
                                                       const std::vector<MissionEntry>& missions) {
  // An empty table still creates this parent object and gives an empty result.
  engine::GameObject* parent = engine::GameObject::Create("Missions", root.transform());
  std::vector<engine::Ref<MissionBase>> added;
  for (size_t i = 0; i < missions.size(); ++i) {
    const MissionEntry& entry = missions[i];
    engine::GameObject* object =
        engine::GameObject::Create("Mission" + std::to_string(i), parent->transform());
    added.emplace_back(object->AddComponent<MissionBase>([&](MissionBase& m) {
      m.sDescription = entry.description;
      m.eMissionName = entry.name;
      m.iPointRequite = entry.required;
      m.eSuccessCondition = entry.condition;
    }));
  }
  return added;
}

}  // namespace content
