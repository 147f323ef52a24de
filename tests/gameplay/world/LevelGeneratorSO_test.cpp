// The world catalogue: lookup by id, the authoring label, and reading the asset with the
// render-setting assets it names from files.

#include "gameplay/world/LevelGeneratorSO.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "engine/render/Shader.h"
#include "game/data/UserLocalData.h"
#include "gameplay/world/LevelGenerator.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Gameplay::Level::LevelGenerator;
using Gameplay::Level::SceneRef;
using Gameplay::Level::SO::LevelGeneratorSO;
using WorldData = LevelGeneratorSO::WorldData;

// Fills just the members that the lookup and the label read; the rest keep their defaults.
WorldData Entry(int id, std::string name, ETypeLoad typeLoad = ETypeLoad::Scene) {
  WorldData entry;
  entry.id = id;
  entry.name = std::move(name);
  entry.typeLoad = typeLoad;
  return entry;
}

TEST(WorldCatalogue, TryGetWorldDataGivesTheFirstEntryWithTheId) {
  LevelGeneratorSO catalogue;
  // Id 2 appears twice and id 3 not at all. A lookup that took the last match would give "c"
  // instead of "b" for id 2, and so would one that used the id as a position.
  catalogue.WorldDatas = {Entry(1, "a"), Entry(2, "b"), Entry(2, "c"), Entry(4, "d")};
  struct Case {
    int id;
    std::optional<std::string> name;
  };
  for (const Case& c :
       std::vector<Case>{{1, "a"}, {2, "b"}, {4, "d"}, {3, std::nullopt}, {0, std::nullopt}}) {
    SCOPED_TRACE(c.id);
    // The pointer starts on a real entry, the last one, so a miss passes only if the lookup itself
    // sets it to null instead of leaving it alone.
    const WorldData* found = &catalogue.WorldDatas.back();
    // A wrong result ends the test here, before the name is read through a pointer that may be
    // null.
    ASSERT_EQ(catalogue.TryGetWorldData(c.id, found), c.name.has_value());
    if (c.name) {
      EXPECT_EQ(found->name, *c.name);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
}

TEST(WorldCatalogue, EditingRebuildsEveryEntrysPreviewLabel) {
  LevelGeneratorSO catalogue;
  // The value 5 has no name in ETypeLoad, so the label of the third entry falls back to the
  // number.
  catalogue.WorldDatas = {Entry(1, "Meadow"), Entry(2, "Canyon", ETypeLoad::Addressable),
                          Entry(3, "Odd", static_cast<ETypeLoad>(5))};
  catalogue.OnValidate();
  EXPECT_EQ(catalogue.WorldDatas[0].namePreview, "Meadow  |   id:1   |  typeLoad:Scene   |");
  EXPECT_EQ(catalogue.WorldDatas[1].namePreview, "Canyon  |   id:2   |  typeLoad:Addressable   |");
  EXPECT_EQ(catalogue.WorldDatas[2].namePreview, "Odd  |   id:3   |  typeLoad:5   |");
}

// Writes data assets into a resources folder of its own for each test.
class CatalogueFiles : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The variable is taken out of the environment and kept for TearDown, so the files a test
    // reads do not depend on how the run was started.
    if (const char* env = std::getenv("KART_RESOURCES_DIR")) {
      savedEnv = env;
      unsetenv("KART_RESOURCES_DIR");
    }
    savedRoot = engine::Resources::Root();
    // The process id and the test name keep runs side by side out of each other's files.
    root = fs::temp_directory_path() /
           ("kart_catalogue_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so leftovers of an aborted run are removed first.
    fs::remove_all(root);
    engine::Resources::SetRoot(root.string());
    // The sample sky names this shader, so it has to be registered before a test asks for the
    // material.
    engine::Shader::Register("CatalogueTest/Sky");
  }
  // Root and variable go back to their saved values before the folder is deleted. The variable is
  // set again only if it was there, since a variable set to nothing is not the same as none.
  void TearDown() override {
    engine::Resources::SetRoot(savedRoot);
    if (savedEnv) setenv("KART_RESOURCES_DIR", savedEnv->c_str(), 1);
    fs::remove_all(root);
    EngineTest::TearDown();
  }

  // Takes the path as the assets name it, without extension: "Worlds/Fog/Haze" goes to
  // Worlds/Fog/Haze.json under root, with missing folders made on the way.
  void Write(const std::string& path, const std::string& text) const {
    const fs::path file = root / (path + ".json");
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before a test loads it.
    std::ofstream(file) << text;
  }
  std::string FileOf(const std::string& path) const { return (root / (path + ".json")).string(); }

  // A catalogue of two worlds sharing one render setting, with its three assets.
  void WriteSampleFiles() const {
    // The second world leaves out several members, namePreview and loadingSprite among them, and
    // must still load without a log line. typeLoad is stored as a number: 1 reads back as Scene, 0
    // as Addressable.
    Write("Worlds/LevelGeneratorSO", R"({"WorldDatas": [
      {"name": "Meadow", "namePreview": "", "id": 1, "AddressableReference": [],
       "SceneReference": ["World_A"], "typeLoad": 1, "settingWorld": ["Worlds/Settings/Dusk"],
       "loadingSprite": ["load_1"], "backgroundLoadingSprite": [], "listSpriteAvatar": ["avatar_1"],
       "iRewardPerStar": 25},
      {"name": "Canyon", "id": 2, "AddressableReference": ["Worlds/B"], "typeLoad": 0,
       "settingWorld": ["Worlds/Settings/Dusk"], "iRewardPerStar": 40}]})");
    Write("Worlds/Settings/Dusk",
          R"({"lightingSetting": "Worlds/Lighting/Dusk", "fogSetting": "Worlds/Fog/Haze",
                                      "skyBox": "Worlds/Sky/Dusk"})");
    Write("Worlds/Lighting/Dusk", R"({"ambientColor": {"r": 0.5, "g": 0.25, "b": 0.125, "a": 1.0},
                                      "realtimeShadowColor": {"r": 0.1, "g": 0.1, "b": 0.2, "a": 1.0}})");
    Write("Worlds/Fog/Haze",
          R"({"isFog": true, "fogColor": {"r": 0.75, "g": 0.5, "b": 0.25, "a": 1.0},
                                 "fogMode": 1, "start": 20.0, "end": 180.0})");
    Write("Worlds/Sky/Dusk", R"({"name": "Sky_Dusk", "shader": "CatalogueTest/Sky",
                                 "colors": [{"name": "_SkyTint", "value": {"r": 1.0, "g": 0.5, "b": 0.25, "a": 1.0}}],
                                 "floats": [{"name": "_Exposure", "value": 1.25}]})");
  }

  fs::path root;
  std::string savedRoot;
  std::optional<std::string> savedEnv;
};

TEST_F(CatalogueFiles, TheCatalogueReadsItsEntriesAndTheRenderSettingAssetsTheyName) {
  WriteSampleFiles();
  auto catalogue = LevelGeneratorSO::Load();
  // The message is evaluated only on failure, so front() is not called on an empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_EQ(catalogue->WorldDatas.size(), 2u);
  const WorldData& meadow = catalogue->WorldDatas[0];
  const WorldData& canyon = catalogue->WorldDatas[1];
  EXPECT_EQ(meadow.name, "Meadow");
  EXPECT_EQ(meadow.typeLoad, ETypeLoad::Scene);
  EXPECT_EQ(meadow.SceneReference, std::vector<SceneRef>{SceneRef("World_A")});
  EXPECT_EQ(meadow.listSpriteAvatar, std::vector<std::string>{"avatar_1"});
  EXPECT_EQ(meadow.iRewardPerStar, 25);
  EXPECT_EQ(canyon.typeLoad, ETypeLoad::Addressable);
  EXPECT_EQ(canyon.AddressableReference,
            std::vector<engine::AssetReference>{engine::AssetReference("Worlds/B")});

  // One asset per path, shared by every entry that names it.
  ASSERT_EQ(meadow.settingWorld.size(), 1u);
  // Compares the shared objects themselves, not their contents: two equal copies of Dusk would
  // fail.
  EXPECT_EQ(meadow.settingWorld[0].shared(), canyon.settingWorld[0].shared());
  const Gameplay::Level::SettingWorld& setting = *meadow.settingWorld[0];
  EXPECT_EQ(setting.LightingSetting()->ambientColor, engine::Color(0.5f, 0.25f, 0.125f, 1.0f));
  EXPECT_EQ(setting.LightingSetting()->realtimeShadowColor, engine::Color(0.1f, 0.1f, 0.2f, 1.0f));
  const Gameplay::Level::FogSetting& fog = *setting.FogSetting();
  EXPECT_TRUE(fog.isFog);
  EXPECT_EQ(fog.fogColor, engine::Color(0.75f, 0.5f, 0.25f, 1.0f));
  EXPECT_EQ(fog.fogMode, engine::FogMode::Linear);
  EXPECT_EQ(fog.start, 20.0f);
  EXPECT_EQ(fog.end, 180.0f);
  const engine::MaterialPtr& sky = setting.skyBox->material();
  EXPECT_EQ(sky->name(), "Sky_Dusk");
  EXPECT_EQ(sky->shader(), engine::Shader::Find("CatalogueTest/Sky"));
  EXPECT_EQ(sky->GetColor("_SkyTint"), engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
  EXPECT_EQ(sky->GetFloat("_Exposure"), 1.25f);

  // References are stored as the paths they were read from.
  EXPECT_EQ(
      engine::ToJsonText(setting),
      R"({"lightingSetting":"Worlds/Lighting/Dusk","fogSetting":"Worlds/Fog/Haze","skyBox":"Worlds/Sky/Dusk"})");
}

TEST_F(CatalogueFiles, AnUnreadableCatalogueIsALoggedErrorNamingTheFileAndAnEmptyCatalogue) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"missing file", std::nullopt},
      {"malformed text", R"({"WorldDatas": [ {"name": "Meadow", )"},
      {"member of the wrong type", R"({"WorldDatas": [{"name": "Meadow", "id": "one"}]})"},
      {"reference of the wrong type",
       R"({"WorldDatas": [{"name": "Meadow", "SceneReference": [3]}]})"},
  };
  for (const auto& [label, text] : cases) {
    SCOPED_TRACE(label);
    // An asset once read is kept, so without this a later round could get the catalogue of the
    // round before instead of reading its own file.
    engine::Resources::UnloadAll();
    // The folder goes too, so the first case finds no file; Write makes it again for the others.
    fs::remove_all(root);
    if (text) Write("Worlds/LevelGeneratorSO", *text);
    log.Clear();
    auto catalogue = LevelGeneratorSO::Load();
    // In the last two cases the entry has a readable name, yet nothing of it is kept: one bad
    // member empties the whole catalogue.
    EXPECT_TRUE(catalogue->WorldDatas.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(FileOf("Worlds/LevelGeneratorSO")), std::string::npos)
        << log.lines()[0].text;
  }
}

TEST_F(CatalogueFiles, AMissingRenderSettingAssetIsALoggedErrorAndItsDefaults) {
  WriteSampleFiles();
  // The sample is broken in two places: the fog file is gone, and the sky file is there but names
  // a shader that is not registered.
  fs::remove(root / "Worlds/Fog/Haze.json");
  Write("Worlds/Sky/Dusk", R"({"name": "Sky_Dusk", "shader": "NoSuchShader"})");
  auto catalogue = LevelGeneratorSO::Load();
  ASSERT_EQ(catalogue->WorldDatas.size(), 2u);
  const Gameplay::Level::SettingWorld& setting = *catalogue->WorldDatas[0].settingWorld[0];
  // A lost file gives an object with default values, not a null reference.
  ASSERT_NE(setting.FogSetting(), nullptr);
  EXPECT_FALSE(setting.FogSetting()->isFog);
  EXPECT_EQ(log.CountContaining(FileOf("Worlds/Fog/Haze")), 1);
  EXPECT_EQ(setting.skyBox->material()->shader(), nullptr);
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error,
                "MaterialAsset -> material : unknown shader 'NoSuchShader' of material 'Sky_Dusk'"),
      1);
}

TEST_F(CatalogueFiles, AnEmptyOrNullReferenceNamesNoAsset) {
  // fogSetting is null and skyBox is left out altogether; either way the reference stays empty and
  // nothing is logged, unlike a path whose file is missing.
  Write("Worlds/Settings/Bare", R"({"lightingSetting": "", "fogSetting": null})");
  auto setting = engine::Resources::Load<Gameplay::Level::SettingWorld>("Worlds/Settings/Bare");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_FALSE(setting->lightingSetting);
  EXPECT_FALSE(setting->fogSetting);
  EXPECT_FALSE(setting->skyBox);
}

TEST_F(CatalogueFiles, ALoaderWithoutAnAuthoredCatalogueUsesTheCatalogueAsset) {
  WriteSampleFiles();
  Data::UserLocalData::SetInstance(nullptr);  // no saved world: nothing is loaded
  // No initializer is passed, so the catalogue is left for the loader to fetch.
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<LevelGenerator>();
  engine::Runner::Step();
  EXPECT_EQ(log.Count("LevelGenerator -> Start: assign event 0 / Meadow"), 1);
  EXPECT_EQ(log.Count("LevelGenerator -> Start: assign event 1 / Canyon"), 1);
  ASSERT_NE(loader->_levelGeneratorSo, nullptr);
  // The loader holds the same object that another Load returns, not a copy of its own.
  EXPECT_EQ(loader->_levelGeneratorSo, LevelGeneratorSO::Load());
  Data::UserLocalData::SetInstance(nullptr);
}

}  // namespace
