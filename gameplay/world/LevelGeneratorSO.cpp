/*
 * Finds worlds by id in the catalogue and rebuilds their authoring labels.
 */
#include "gameplay/world/LevelGeneratorSO.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Resources.h"

namespace Gameplay::Level::SO {

std::string LevelGeneratorSO::WorldData::BuildNamePreview() const {
  return name +
         engine::Format("  |   id:{0}   |  typeLoad:{1}   |", id, engine::EnumName(typeLoad));
}

bool LevelGeneratorSO::TryGetWorldData(int constWorldId, const WorldData*& worldData) const {
  for (const WorldData& entry : WorldDatas) {
    if (entry.id == constWorldId) {
      // Points into WorldDatas and owns nothing, so it holds only while the catalogue lives and
      // its list is not resized.
      worldData = &entry;
      return true;
    }
  }
  // A miss clears the caller's pointer, so no earlier result lingers.
  worldData = nullptr;
  return false;
}

void LevelGeneratorSO::OnValidate() {
  for (WorldData& entry : WorldDatas) entry.namePreview = entry.BuildNamePreview();
}

std::shared_ptr<LevelGeneratorSO> LevelGeneratorSO::Load(const char* path) {
  return engine::Resources::Load<LevelGeneratorSO>(path);
}

}  // namespace Gameplay::Level::SO
