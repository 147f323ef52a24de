#pragma once
// The world catalogue: one authored data asset listing every world in order. A world is either
// a scene of its own or an object template for the addressable loader, with render-setting
// variants and what the world cards and the level-complete popup show.
//
// Catalogue rule: ids run 1, 2, 3 ... in list order (entry i has id i + 1); the loader, the world
// cards and the saved record key worlds by these ids.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Addressables.h"
#include "engine/core/Json.h"
#include "game/data/GameEnums.h"
#include "gameplay/world/DataAssetRef.h"
#include "gameplay/world/SceneRef.h"
#include "gameplay/world/SettingWorld.h"

namespace Gameplay::Level::SO {

class LevelGeneratorSO {
 public:
  // The sample catalogue's data asset, used by the loader when none is authored on it.
  static constexpr const char* kResourcePath = "Worlds/LevelGeneratorSO";

  class WorldData {
   public:
    std::string name;         // display name on the world cards
    std::string namePreview;  // authoring label, rebuilt by OnValidate
    int id = 0;
    std::vector<engine::AssetReference> AddressableReference;  // variants loaded as objects
    std::vector<SceneRef> SceneReference;                      // variants loaded as scenes
    ETypeLoad typeLoad = ETypeLoad::Addressable;
    std::vector<DataAssetRef<SettingWorld>> settingWorld;  // render-setting variants
    std::vector<std::string> loadingSprite;                // authored; unread
    std::vector<std::string> backgroundLoadingSprite;      // authored; unread
    std::vector<std::string> listSpriteAvatar;             // the first is the world card's picture
    int iRewardPerStar = 0;

    // name + "  |   id:{0}   |  typeLoad:{1}   |"
    std::string BuildNamePreview() const;

    ENGINE_JSON_RECORD(WorldData, name, namePreview, id, AddressableReference, SceneReference,
                       typeLoad, settingWorld, loadingSprite, backgroundLoadingSprite,
                       listSpriteAvatar, iRewardPerStar)
  };

  std::vector<WorldData> WorldDatas;

  // The first entry with the id, in list order.
  bool TryGetWorldData(int constWorldId, const WorldData*& worldData) const;

  // Authoring: every entry's namePreview is rebuilt whenever the catalogue is edited.
  void OnValidate();

  // The catalogue asset at `path`.
  static std::shared_ptr<LevelGeneratorSO> Load(const char* path = kResourcePath);

  ENGINE_JSON_RECORD(LevelGeneratorSO, WorldDatas)
};

}  // namespace Gameplay::Level::SO
