// The shipped world catalogue: it reads cleanly, keeps the id rule, names the shipped world
// layouts and the saved record's worlds, and its render-setting variants differ.

#include "content/worlds/catalogue/WorldCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "content/worlds/layouts/ObstacleWorld.h"
#include "content/worlds/layouts/WorldLayouts.h"
#include "engine/core/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/LocalDataLoader.h"
#include "game/data/UserLocalData.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"
#include "util/Observer.h"

namespace {

using Gameplay::Level::SettingWorld;
using Gameplay::Level::SO::LevelGeneratorSO;

// Checks the catalogue's data directly, with no loader and no game manager; the tests that load
// worlds from it use the SampleWorlds fixture further down.
class SampleWorldCatalogue : public kart::testing::EngineTest {};

TEST_F(SampleWorldCatalogue, ReadsCleanlyWithIdsInListOrderAndUpToDatePreviewLabels) {
  auto catalogue = content::WorldCatalogue();
  // Every sky material is built before the log is checked, so a message logged while building one
  // fails the test just as one from reading the catalogue does.
  for (const auto& entry : catalogue->WorldDatas) {
    for (const auto& setting : entry.settingWorld)
      setting->skyBox->material();  // builds the sky materials
  }
  // The message after the check is evaluated only on failure, so front() is never called on an
  // empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_GE(catalogue->WorldDatas.size(), 12u);
  for (std::size_t i = 0; i < catalogue->WorldDatas.size(); ++i) {
    const LevelGeneratorSO::WorldData& entry = catalogue->WorldDatas[i];
    SCOPED_TRACE(entry.name);
    // Ids run from 1 without gaps: index 0 holds id 1, index 11 holds id 12. SettingOf below
    // relies on this when it turns an id into an index.
    EXPECT_EQ(entry.id, static_cast<int>(i) + 1);
    // The stored label must equal one rebuilt from the entry, so editing an entry without
    // refreshing its label fails here.
    EXPECT_EQ(entry.namePreview, entry.BuildNamePreview());
    EXPECT_FALSE(entry.listSpriteAvatar.empty());
    EXPECT_GT(entry.iRewardPerStar, 0);
  }
}

TEST_F(SampleWorldCatalogue, EveryWorldNamesAShippedLayoutOfItsLoadType) {
  auto catalogue = content::WorldCatalogue();
  // Collects the load types met in the loop. The final count of two proves that both branches ran,
  // so neither set of checks passes merely because no entry reached it.
  std::set<ETypeLoad> types;
  for (const auto& entry : catalogue->WorldDatas) {
    SCOPED_TRACE(entry.name);
    types.insert(entry.typeLoad);
    if (entry.typeLoad == ETypeLoad::Scene) {
      // A fatal check, because the next line indexes the first reference.
      ASSERT_FALSE(entry.SceneReference.empty());
      EXPECT_EQ(entry.SceneReference[0].ScenePath(), "World_Meadow");
      EXPECT_TRUE(engine::SceneManager::IsRegistered(entry.SceneReference[0].ScenePath()));
    } else {
      ASSERT_EQ(entry.typeLoad, ETypeLoad::Addressable);
      ASSERT_FALSE(entry.AddressableReference.empty());
      const std::string key = entry.AddressableReference[0].RuntimeKey();
      // The expected key depends on the id: the hub and the obstacle world have their own
      // templates, and every other addressable entry must use the canyon.
      const std::string layout = entry.id == content::kHubWorldId ? content::kWorldHubTemplate
                                 : entry.id == content::kObstacleWorldId
                                     ? content::kWorldObstaclesTemplate
                                     : "Worlds/World_Canyon";
      EXPECT_EQ(key, layout) << entry.id;
      EXPECT_TRUE(entry.AddressableReference[0].RuntimeKeyIsValid());
    }
  }
  EXPECT_EQ(types.size(), 2u);
}

TEST_F(SampleWorldCatalogue, ExactlyOneWorldHasNoSettingsAndTheVariantsDiffer) {
  auto catalogue = content::WorldCatalogue();
  int withoutSettings = 0;
  // A variant is identified by the addresses of its three assets, not by their contents. Two
  // worlds that share the same three count once, while changing any one of them makes a new
  // variant.
  std::set<std::tuple<const void*, const void*, const void*>> variants;
  // Holds at most true and false, so a size of two means both fog states occur.
  std::set<bool> fogSwitches;
  for (const auto& entry : catalogue->WorldDatas) {
    if (entry.settingWorld.empty()) ++withoutSettings;
    for (const auto& setting : entry.settingWorld) {
      SCOPED_TRACE(entry.name);
      ASSERT_TRUE(setting);
      ASSERT_TRUE(setting->lightingSetting);
      ASSERT_TRUE(setting->fogSetting);
      ASSERT_TRUE(setting->skyBox);
      variants.insert(
          {setting->lightingSetting.get(), setting->fogSetting.get(), setting->skyBox.get()});
      fogSwitches.insert(setting->fogSetting->isFog);
    }
  }
  EXPECT_EQ(withoutSettings, 1);
  EXPECT_GE(variants.size(), 4u);
  EXPECT_EQ(fogSwitches.size(), 2u) << "some variants have fog, some have none";
  // The world without settings is not the first, so it has settings to keep.
  EXPECT_FALSE(catalogue->WorldDatas.front().settingWorld.empty());
}

TEST_F(SampleWorldCatalogue, TheFirstRunRecordHasARowForEveryWorld) {
  auto record =
      engine::Resources::Load<Data::UserLocalData>(LocalDataLoader::FirstRunRecordResource);
  auto catalogue = content::WorldCatalogue();
  for (const auto& entry : catalogue->WorldDatas) {
    // The lookup goes by id, so a world added to the catalogue without a row in the first-run
    // record fails here with its id.
    EXPECT_NE(record->GetWorldData(entry.id), nullptr) << entry.id;
  }
}

// The loader with the sample catalogue and the shipped layouts, from the first-run record.
class SampleWorlds : public kart::testing::EngineTest {
 protected:
  using WorldManager = Gameplay::Elements::Gate::WorldManager;

  // Order matters: the record and the announcement handler are in place before the loader exists,
  // so its first load finds the saved world and its announcement is not missed. The test installs
  // its own copy of the first-run record.
  void SetUp() override {
    EngineTest::SetUp();
    Utils::Pattern::Observer::SetInstance(nullptr);
    auto firstRun =
        engine::Resources::Load<Data::UserLocalData>(LocalDataLoader::FirstRunRecordResource);
    Data::UserLocalData::SetInstance(std::make_unique<Data::UserLocalData>(*firstRun));
    auto* hub = kart::testing::CreateGameManager()->actions.Get();
    hub->OnNewWorldLoaded += engine::Event<WorldManager*>::Handler::Lambda(
        [this](WorldManager* world) { announced.push_back(world); });
    loader = engine::GameObject::Create("Loader")->AddComponent<Gameplay::Level::LevelGenerator>(
        [](Gameplay::Level::LevelGenerator& generator) {
          generator._levelGeneratorSo = content::WorldCatalogue();
        });
  }
  // Clears the shared record and observer before the base tear-down, so the next test does not
  // inherit this one's state.
  void TearDown() override {
    Data::UserLocalData::SetInstance(nullptr);
    Utils::Pattern::Observer::SetInstance(nullptr);
    EngineTest::TearDown();
  }

  // Maps an id to its list index, so id 2 reads entry 1, and returns that world's first setting.
  // The world must have one: calling this for world 7, whose list is empty, would index past the
  // end.
  const SettingWorld& SettingOf(int id) const {
    return *loader->_levelGeneratorSo->WorldDatas[static_cast<std::size_t>(id - 1)].settingWorld[0];
  }
  // Compares the global render settings, which hold whatever was last installed, so it must run
  // before another world is loaded.
  static void ExpectInstalled(const SettingWorld& setting) {
    EXPECT_EQ(engine::RenderSettings::ambientLight(), setting.LightingSetting()->ambientColor);
    EXPECT_EQ(engine::RenderSettings::fog(), setting.FogSetting()->isFog);
    EXPECT_EQ(engine::RenderSettings::fogColor(), setting.FogSetting()->fogColor);
    EXPECT_EQ(engine::RenderSettings::skybox(), setting.skyBox->material());
  }
  // Counts only error-level lines that begin with the loader's name; warnings and other sources'
  // errors are left out.
  int LoaderErrors() const {
    int count = 0;
    for (const auto& line : log.lines()) {
      if (line.level == engine::LogLevel::Error && line.text.starts_with("LevelGenerator")) ++count;
    }
    return count;
  }

  Gameplay::Level::LevelGenerator* loader = nullptr;
  // In load order. Older entries may point to worlds already unloaded, so only the newest is
  // dereferenced.
  std::vector<WorldManager*> announced;
};

// The three loads share one test because each checks what the previous world leaves behind: its
// scene, its template instance or its render settings.
TEST_F(SampleWorlds, TheMeadowSceneAndTheCanyonTemplateLoadAndAreAnnouncedWithTheirSettings) {
  engine::Runner::StepFrames(3);  // the saved world, 1: the meadow scene
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0]->gameObject()->scene().name(), content::kWorldMeadowScene);
  ExpectInstalled(SettingOf(1));

  loader->GenerateWorld(2, true);
  engine::Runner::StepFrames(3);
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(content::kWorldMeadowScene).isLoaded());
  // Exactly one live instance: the canyon, whose root object also carries the announced manager.
  EXPECT_EQ(engine::Addressables::InstanceCount(), 1);
  EXPECT_EQ(announced[1]->gameObject(), loader->lastWorldObject.Get());
  ExpectInstalled(SettingOf(2));

  // World 7 has no settings of its own: world 2's stay.
  loader->GenerateWorld(7, true);
  engine::Runner::StepFrames(3);
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_TRUE(loader->_levelGeneratorSo->WorldDatas[6].settingWorld.empty());
  ExpectInstalled(SettingOf(2));
  // No instance remains: the canyon was released, and world 7 did not come from a template.
  EXPECT_EQ(engine::Addressables::InstanceCount(), 0);
  EXPECT_EQ(Data::UserLocalData::Instance()->WorldDynamicDataCurrent()->iWorldId, 7);
  EXPECT_TRUE(Data::UserLocalData::Instance()->GetWorldUnlockedState(7));
  // The log covers all three loads, so an error in an earlier one fails here even if the later
  // checks passed.
  EXPECT_EQ(LoaderErrors(), 0);
}

}  // namespace
