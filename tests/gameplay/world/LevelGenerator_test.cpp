// The world loader: when and how a world is announced, what a new load removes, the saved record
// it changes, the render settings it applies, and what it does with requests it cannot serve.

#include "gameplay/world/LevelGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Addressables.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "gameplay/world/WorldManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"
#include "util/Observer.h"

namespace {

using Data::UserLocalData;
using Data::WorldDataDynamic;
using engine::Color;
using engine::GameObject;
using engine::RenderSettings;
using engine::Runner;
using Gameplay::Elements::Gate::WorldManager;
using Gameplay::Level::DataAssetRef;
using Gameplay::Level::FogSetting;
using Gameplay::Level::LevelGenerator;
using Gameplay::Level::LightingSetting;
using Gameplay::Level::MaterialAsset;
using Gameplay::Level::SceneRef;
using Gameplay::Level::SettingWorld;
using Gameplay::Level::SO::LevelGeneratorSO;
using WorldData = LevelGeneratorSO::WorldData;

// The scene names and template keys carry the test's own prefix, which keeps them apart from real
// worlds in the global registries.
constexpr const char* kSceneWorld = "LevelGeneratorTest_SceneWorld";
constexpr const char* kOtherScene = "LevelGeneratorTest_Other";
constexpr const char* kSceneWorldWithExtra = "LevelGeneratorTest_SceneWorldWithExtra";
constexpr const char* kObjectWorld = "LevelGeneratorTest/ObjectWorld";
constexpr const char* kHomeWorld = "LevelGeneratorTest/HomeWorld";
constexpr const char* kBareWorld = "LevelGeneratorTest/BareWorld";
// The observer topic posted after the hub event for the same world.
constexpr const char* kLoaded = "ON_LOAD_NEW_WORLD_DONE";

// Stands in for a world's root component: the loader only finds it and hands it on.
class StandInWorldManager : public WorldManager {
 public:
  // Both hooks are emptied so that the real manager's start and teardown do not run in these
  // tests.
  void Start() override {}
  void OnDestroy() override {}
};

// Loads the other scene additively, at once, when it wakes.
class ExtraSceneLoader : public engine::Behaviour {
 public:
  // Awake runs while the world scene is still being loaded, so the other scene is already behind
  // it in the list when the loader looks for its world.
  void Awake() override {
    engine::SceneManager::LoadScene(kOtherScene, engine::LoadSceneMode::Additive);
  }
};

// Registers the scenes and templates that the catalogue entries name. It runs in each SetUp,
// before a loader can ask for one of them.
void RegisterStandInWorlds() {
  engine::SceneManager::Register(kSceneWorld, 210, [] {
    GameObject* root = GameObject::Create("SceneWorld");
    root->AddComponent<StandInWorldManager>();
    GameObject::Create("Track", root->transform());
    GameObject::Create("SceneWorldProps");  // a second root: the world is the first
  });
  // Loaded after a world scene, it is the last scene in the list; its root must not be taken.
  engine::SceneManager::Register(kOtherScene, 211, [] {
    GameObject::Create("NotTheWorld")->AddComponent<StandInWorldManager>();
  });
  engine::SceneManager::Register(kSceneWorldWithExtra, 213, [] {
    GameObject* root = GameObject::Create("SceneWorld");
    root->AddComponent<StandInWorldManager>();
    root->AddComponent<ExtraSceneLoader>();
  });
  // This name belongs to the game, not to the test, so a scene already registered under it is left
  // alone.
  if (!engine::SceneManager::IsRegistered(GM::GarageSceneName)) {
    engine::SceneManager::Register(GM::GarageSceneName, 212, [] { GameObject::Create("Garage"); });
  }
  // Two templates share this builder and are told apart by the name of the clone,
  // "ObjectWorld(Clone)" or "HomeWorld(Clone)", which is the last part of the key.
  const auto world = [](GameObject& root) {
    root.AddComponent<StandInWorldManager>();
    GameObject::Create("Track", root.transform());
  };
  engine::Templates::Register(kObjectWorld, world);
  engine::Templates::Register(kHomeWorld, world);
  // Has a child but no WorldManager, for the case where a load succeeds and there is nothing to
  // announce.
  engine::Templates::Register(
      kBareWorld, [](GameObject& root) { GameObject::Create("Track", root.transform()); });
}

// Builds a full render setting in memory. Ambient colour, fog switch and fog colour are what the
// tests tell settings apart by; fog mode and distances are the same for each. The sky gets a
// material of its own, "DuskSky" for "Dusk".
std::shared_ptr<SettingWorld> MakeSetting(const std::string& name, Color ambient, bool fog,
                                          Color fogColor) {
  auto lighting = std::make_shared<LightingSetting>();
  lighting->ambientColor = ambient;
  auto fogSetting = std::make_shared<FogSetting>();
  fogSetting->isFog = fog;
  fogSetting->fogColor = fogColor;
  fogSetting->fogMode = engine::FogMode::Linear;
  fogSetting->start = 10.0f;
  fogSetting->end = 150.0f;
  auto sky = std::make_shared<MaterialAsset>();
  sky->name = name + "Sky";
  sky->shader = "LevelGeneratorTest/Sky";
  auto setting = std::make_shared<SettingWorld>();
  setting->lightingSetting = lighting;
  setting->fogSetting = fogSetting;
  setting->skyBox = sky;
  return setting;
}

// The reward is derived from the id, 10 for world 1 and 30 for world 3, so a test can check that
// the loader took the right entry. No render setting is attached; SetUp adds those.
WorldData SceneEntry(int id, std::string name, std::string scene) {
  WorldData entry;
  entry.name = std::move(name);
  entry.id = id;
  entry.typeLoad = ETypeLoad::Scene;
  entry.SceneReference = {SceneRef(std::move(scene))};
  entry.iRewardPerStar = 10 * id;
  return entry;
}

// The counterpart for worlds made from a template; it differs from SceneEntry in the load type and
// in which reference list is filled.
WorldData ObjectEntry(int id, std::string name, std::string key) {
  WorldData entry;
  entry.name = std::move(name);
  entry.id = id;
  entry.typeLoad = ETypeLoad::Addressable;
  entry.AddressableReference = {engine::AssetReference(std::move(key))};
  entry.iRewardPerStar = 10 * id;
  return entry;
}

// What the loader announced, with what the world and the renderer looked like at that moment.
struct Announcement {
  std::string what;
  // Null in entries made for the observer topic, which passes no manager to Record.
  WorldManager* manager = nullptr;
  int frame = 0;
  // Read through the manager, so it stays false in topic entries and has meaning only in those of
  // the hub event.
  bool rootActive = false;
  Color ambient;
  bool fog = false;
  Color fogColor;
  engine::MaterialPtr sky;
};

class WorldLoader : public kart::testing::EngineTest {
 protected:
  // Worlds 1 and 3 are scenes, 2, 4 and 5 objects; 1, 2 and 5 have settings; 3 and 4 are
  // locked. The record has rows 1 to 6 (6 has no world) and starts in world 5.
  void SetUp() override {
    EngineTest::SetUp();
    // Drops observers left by an earlier test, whose callbacks would point to a fixture that is
    // gone.
    Utils::Pattern::Observer::SetInstance(nullptr);
    engine::Shader::Register("LevelGeneratorTest/Sky");
    RegisterStandInWorlds();

    // The three settings differ in ambient and fog colour, and Noon has its fog off, so values
    // left over from another world show up in the checks.
    dusk = MakeSetting("Dusk", Color(0.6f, 0.3f, 0.2f, 1.0f), true, Color(0.8f, 0.4f, 0.3f, 1.0f));
    noon = MakeSetting("Noon", Color(0.9f, 0.9f, 0.8f, 1.0f), false, Color(1.0f, 1.0f, 1.0f, 1.0f));
    home = MakeSetting("Home", Color(0.2f, 0.2f, 0.4f, 1.0f), true, Color(0.1f, 0.1f, 0.3f, 1.0f));
    // Shared with the loader, not copied, so a test can still append entries after SetUp.
    catalogue = std::make_shared<LevelGeneratorSO>();
    catalogue->WorldDatas = {
        SceneEntry(1, "Dusk Valley", kSceneWorld), ObjectEntry(2, "Noon Canyon", kObjectWorld),
        SceneEntry(3, "Plain Valley", kSceneWorld), ObjectEntry(4, "Plain Canyon", kObjectWorld),
        ObjectEntry(5, "Home", kHomeWorld)};
    // Position is id minus one: 0 is world 1, 1 is world 2 and 4 is world 5. The loader relies on
    // the same relation when it announces a world.
    catalogue->WorldDatas[0].settingWorld = {dusk};
    catalogue->WorldDatas[1].settingWorld = {noon};
    catalogue->WorldDatas[4].settingWorld = {home};

    UserLocalData record;
    for (int id = 1; id <= 6; ++id) {
      record.listWorldData.push_back(WorldDataDynamic{
          .iWorldId = id, .bIsCurrentWorld = id == 5, .bUnlocked = id != 3 && id != 4 && id != 6});
    }
    // Row 4 is world 5, the one flagged as current above. The pointer shares the row with the
    // list, so the two have to name the same world.
    record.worldDynamicDataCurrentValue = record.listWorldData.SharedAt(4);
    UserLocalData::SetInstance(std::make_unique<UserLocalData>(std::move(record)));

    hub = kart::testing::CreateGameManager()->actions.Get();
    // Both callbacks go through Record, so the order of the entries is the order in which hub
    // event and topic were raised.
    hub->OnNewWorldLoaded += engine::Event<WorldManager*>::Handler::Lambda(
        [this](WorldManager* worldManager) { Record("OnNewWorldLoaded", worldManager); });
    Utils::Pattern::Observer::Instance()->AddObserver(
        kLoaded, Utils::Pattern::CallBackObserver::Lambda(
                     [this](const std::any&) { Record(kLoaded, nullptr); }));
  }

  // Record and observers are global. The observer's callback captures this fixture, so it has to
  // go before the fixture does.
  void TearDown() override {
    UserLocalData::SetInstance(nullptr);
    Utils::Pattern::Observer::SetInstance(nullptr);
    EngineTest::TearDown();
  }

  // Takes the render values at the moment of the call. Reading them after the frame could not show
  // whether the settings were applied before the announcement or after it.
  void Record(const std::string& what, WorldManager* worldManager) {
    Announcement entry;
    entry.what = what;
    entry.manager = worldManager;
    entry.frame = engine::Time::frameCount();
    if (worldManager) entry.rootActive = worldManager->gameObject()->activeSelf();
    entry.ambient = RenderSettings::ambientLight();
    entry.fog = RenderSettings::fog();
    entry.fogColor = RenderSettings::fogColor();
    entry.sky = RenderSettings::skybox();
    announced.push_back(entry);
  }

  // The catalogue is assigned in the initializer, before Start; a loader that starts without one
  // takes the catalogue asset instead.
  LevelGenerator* MakeLoader() {
    return GameObject::Create("Loader")->AddComponent<LevelGenerator>(
        [this](LevelGenerator& loader) { loader._levelGeneratorSo = catalogue; });
  }

  // The loader starts and loads the saved world (5) at the end of its first frame; it is
  // announced two frames later. The record of that is cleared.
  void Begin() {
    loader = MakeLoader();
    // The first frame ends with the request, the second completes the load and the third announces
    // it.
    Runner::StepFrames(3);
    ASSERT_EQ(announced.size(), 2u);
    // Kept as a Ref, which turns false once the object is destroyed; tests use that to see whether
    // the old world was removed.
    homeRoot = loader->worldManagerCurrent()->gameObject();
    announced.clear();
    log.Clear();
  }

  // The announced world manager (announcements come in pairs: the hub event, then the topic).
  WorldManager* OnlyAnnouncedWorld() const {
    if (announced.size() != 2 || announced[0].what != "OnNewWorldLoaded" ||
        announced[1].what != kLoaded) {
      ADD_FAILURE() << "expected one announcement, got " << announced.size() << " entries";
      return nullptr;
    }
    return announced[0].manager;
  }

  // Counts copies, since a lookup by name would not reveal a second scene left behind by a reload.
  static int LoadedScenesNamed(const std::string& name) {
    int count = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
      if (engine::SceneManager::GetSceneAt(i).name() == name) ++count;
    }
    return count;
  }

  // Reads the saved record, not the loader, so the tests can compare the two.
  static int CurrentWorldId() {
    return UserLocalData::Instance()->WorldDynamicDataCurrent()->iWorldId;
  }

  GM_Action* hub = nullptr;
  std::shared_ptr<LevelGeneratorSO> catalogue;
  std::shared_ptr<SettingWorld> dusk, noon, home;
  LevelGenerator* loader = nullptr;
  // Root of world 5 as Begin left it.
  engine::Ref<GameObject> homeRoot;
  std::vector<Announcement> announced;
};

// Each loading way: a world with settings, one without (locked), and the world of the other way.
struct LoadWay {
  // The ids refer to the catalogue made in SetUp. For Scene they are 1, 3 and 2; for Addressable
  // 2, 4 and 1.
  ETypeLoad type;
  int withSettings;
  int withoutSettings;
  int otherWay;
};
// GoogleTest finds this by argument lookup and prints the name of the load type instead of the raw
// bytes of the struct.
void PrintTo(const LoadWay& way, std::ostream* out) { *out << engine::EnumName(way.type); }

class WorldLoaderByWay : public WorldLoader, public ::testing::WithParamInterface<LoadWay> {
 protected:
  // The root of the world whose load just completed, before it is announced.
  GameObject* LoadedRoot() const {
    // A scene world is found through its scene and is the first root there; an object world is
    // held by the loader. Valid only once the load has completed, as before that there is no such
    // root.
    if (GetParam().type == ETypeLoad::Scene) {
      return engine::SceneManager::GetSceneByName(kSceneWorld).GetRootGameObjects().front();
    }
    return loader->lastWorldObject.Get();
  }
  // Worlds 3 and 4 have no settings and would fall through to home, so it is called with 1, 2 or 5
  // only.
  std::shared_ptr<SettingWorld> SettingOf(int id) const {
    return id == 1 ? dusk : id == 2 ? noon : home;
  }
};

INSTANTIATE_TEST_SUITE_P(Ways, WorldLoaderByWay,
                         ::testing::Values(LoadWay{ETypeLoad::Scene, 1, 3, 2},
                                           LoadWay{ETypeLoad::Addressable, 2, 4, 1}),
                         [](const auto& info) { return engine::EnumName(info.param.type); });

TEST_P(WorldLoaderByWay, AWorldIsAnnouncedOnceOneFrameAfterItsLoadWithItsSettingsApplied) {
  Begin();
  const int id = GetParam().withSettings;
  // Taken before the request: the load completes in frame asked + 1 and the announcement follows
  // in asked + 2.
  const int asked = engine::Time::frameCount();
  loader->GenerateWorld(id, true);
  // Checked before a frame has run: the saved record changes within the call, not when the world
  // arrives.
  EXPECT_EQ(CurrentWorldId(), id);

  Runner::Step();  // the load completes; the root waits inactive for a frame
  EXPECT_FALSE(homeRoot) << "the world before was removed";
  // Fetched in the frame between load and announcement, the one moment when the root exists but is
  // not yet active.
  GameObject* root = LoadedRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(),
            GetParam().type == ETypeLoad::Scene ? "SceneWorld" : "ObjectWorld(Clone)");
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(announced.empty());

  Runner::Step();
  WorldManager* announcedWorld = OnlyAnnouncedWorld();
  ASSERT_NE(announcedWorld, nullptr);
  EXPECT_EQ(announcedWorld, root->GetComponent<WorldManager>());
  const SettingWorld& setting = *SettingOf(id);
  for (const Announcement& entry : announced) {
    SCOPED_TRACE(entry.what);
    EXPECT_EQ(entry.frame, asked + 2);
    EXPECT_EQ(entry.ambient, static_cast<const Color&>(setting.lightingSetting->ambientColor));
    EXPECT_EQ(entry.fog, setting.fogSetting->isFog);
    EXPECT_EQ(entry.fogColor, static_cast<const Color&>(setting.fogSetting->fogColor));
    EXPECT_EQ(entry.sky, setting.skyBox->material());
  }
  EXPECT_FALSE(announced[0].rootActive) << "announced while the root is still inactive";
  EXPECT_TRUE(root->activeSelf()) << "and activated right after";
  EXPECT_EQ(loader->worldManagerCurrent().Get(), announcedWorld);
  EXPECT_EQ(loader->currentWorldData->iRewardPerStar, 10 * id);
  EXPECT_EQ(loader->lastDataWorld->id, id);
  // Begin cleared the log, so these counts cover this one load and not that of world 5.
  EXPECT_EQ(log.Count("LevelGenerator -> GenerateWorld : level " + std::to_string(id)), 1);
  EXPECT_EQ(log.Count("LevelGenerator -> worldManagerCurrent -> set : " + root->name()), 1);
  EXPECT_EQ(log.Count("LevelGenerator -> HandleAfterLoadWorldNormal : " + root->name()), 1);

  // Idle frames would bring out a second announcement if the loader failed to finish with the
  // load.
  Runner::StepFrames(5);
  EXPECT_EQ(announced.size(), 2u);
}

TEST_P(WorldLoaderByWay, GeneratingTheLoadedWorldAgainRemovesItAndLoadsItAnew) {
  Begin();
  const int id = GetParam().withSettings;
  loader->GenerateWorld(id, true);
  Runner::StepFrames(2);
  // A Ref and not a bare pointer, because the object is destroyed below and must still be testable
  // afterwards.
  const engine::Ref<WorldManager> first = OnlyAnnouncedWorld();
  announced.clear();

  loader->GenerateWorld(id, true);
  Runner::Step();
  EXPECT_FALSE(first) << "the first copy is gone";
  EXPECT_FALSE(loader->worldManagerCurrent())
      << "until the next announcement it names the removed world";
  Runner::Step();
  const engine::Ref<WorldManager> second = OnlyAnnouncedWorld();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(loader->worldManagerCurrent(), second);
  // One copy is left in either way of loading. For objects the count also shows that the instance
  // of world 5 is gone.
  if (GetParam().type == ETypeLoad::Scene) {
    EXPECT_EQ(LoadedScenesNamed(kSceneWorld), 1);
  } else {
    EXPECT_EQ(engine::Addressables::InstanceCount(), 1);
  }
}

TEST_P(WorldLoaderByWay, ALockedWorldIsUnlockedInTheSavedRecordBeforeItLoads) {
  Begin();
  const int id = GetParam().withoutSettings;
  // Guards the premise: if the world were already unlocked, the checks below would prove nothing.
  ASSERT_FALSE(UserLocalData::Instance()->GetWorldUnlockedState(id));
  loader->GenerateWorld(id, true);
  EXPECT_TRUE(UserLocalData::Instance()->GetWorldUnlockedState(id));
  EXPECT_EQ(CurrentWorldId(), id);
  // Making a locked world current would leave a log line with this word, so the count shows that
  // unlocking comes first.
  EXPECT_EQ(log.CountContaining("LOCKED"), 0) << "made current only once unlocked";
  Runner::StepFrames(2);
  ASSERT_NE(OnlyAnnouncedWorld(), nullptr);
}

TEST_P(WorldLoaderByWay, AWorldWithoutSettingsShowsThePreviousWorldsSettingsAgain) {
  Begin();
  // First a world with settings, then one without. For Scene that is world 2 and then 3, so Noon's
  // values have to come back.
  loader->GenerateWorld(GetParam().otherWay, true);
  Runner::StepFrames(2);
  const SettingWorld& previous = *SettingOf(GetParam().otherWay);
  announced.clear();
  // Something changes the renderer meanwhile; the kept settings are applied again.
  RenderSettings::set_ambientLight(Color::magenta());
  // Inverted rather than set to a fixed value, because Noon has fog off and Dusk has it on; either
  // way the value is now wrong and has to be restored.
  RenderSettings::set_fog(!previous.fogSetting->isFog);
  RenderSettings::set_skybox(nullptr);

  loader->GenerateWorld(GetParam().withoutSettings, true);
  Runner::StepFrames(2);
  ASSERT_NE(OnlyAnnouncedWorld(), nullptr);
  EXPECT_EQ(announced[0].ambient,
            static_cast<const Color&>(previous.lightingSetting->ambientColor));
  EXPECT_EQ(announced[0].fog, previous.fogSetting->isFog);
  EXPECT_EQ(announced[0].sky, previous.skyBox->material());
  // The loader still holds the setting of the world before, which is where the restored values
  // come from.
  EXPECT_EQ(loader->settingWorld, SettingOf(GetParam().otherWay));
}

// The loader calls an earlier load off: a world asked for in the same frame, or while the one
// before waits its frame, is the only one that stays and is announced.
TEST_P(WorldLoaderByWay, ALaterRequestReplacesALoadStillInFlight) {
  Begin();
  // With 0 both requests fall in the same frame; with 1 the first world is already loaded and
  // waits inactive when the second request comes.
  for (int framesBetween : {0, 1}) {
    SCOPED_TRACE(framesBetween);
    announced.clear();
    loader->GenerateWorld(GetParam().withSettings, true);
    Runner::StepFrames(framesBetween);
    loader->GenerateWorld(GetParam().otherWay, true);
    // Two frames would do for the second load; the others give the first one time to turn up if it
    // was not called off.
    Runner::StepFrames(4);

    WorldManager* announcedWorld = OnlyAnnouncedWorld();
    ASSERT_NE(announcedWorld, nullptr);
    EXPECT_EQ(loader->currentWorldData->id, GetParam().otherWay);
    EXPECT_EQ(
        announced[0].ambient,
        static_cast<const Color&>(SettingOf(GetParam().otherWay)->lightingSetting->ambientColor));
    // For the Scene way the last request is world 2, an object, so no world scene may remain and
    // exactly one instance must; for the Addressable way it is the reverse.
    const bool otherIsScene = GetParam().type != ETypeLoad::Scene;
    EXPECT_EQ(LoadedScenesNamed(kSceneWorld), otherIsScene ? 1 : 0);
    EXPECT_EQ(engine::Addressables::InstanceCount(), otherIsScene ? 0 : 1);
    EXPECT_EQ(engine::FindObjectsOfType<WorldManager>(true).size(), 1u);
    EXPECT_EQ(CurrentWorldId(), GetParam().otherWay);
  }
}

TEST_F(WorldLoader, StartsByLoadingTheSavedWorldAtTheEndOfItsFirstFrame) {
  // Checks, after the loader's frame hooks, whether the load was asked for yet.
  struct LateProbe : engine::Behaviour {
    // Set by the initializer, before the first LateUpdate reads through it.
    const kart::testing::LogCapture* log = nullptr;
    std::vector<int> askedAtLateUpdate;
    void LateUpdate() override {
      askedAtLateUpdate.push_back(log->Count("LevelGenerator -> GenerateWorld : level 5"));
    }
  };
  loader = MakeLoader();
  // Logged as soon as the component is added, before a frame has run.
  EXPECT_EQ(log.Count("LevelGenerator  enable"), 1);
  auto* probe =
      GameObject::Create("Probe")->AddComponent<LateProbe>([this](LateProbe& p) { p.log = &log; });

  Runner::Step();
  // One LateUpdate has run and saw no request, yet the next line finds one, so the loader asks
  // after LateUpdate but within the same frame.
  EXPECT_EQ(probe->askedAtLateUpdate, std::vector<int>{0});
  EXPECT_EQ(log.Count("LevelGenerator -> GenerateWorld : level 5"), 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(log.Count(engine::Format("LevelGenerator -> Start: assign event {0} / {1}", i,
                                       catalogue->WorldDatas[static_cast<std::size_t>(i)].name)),
              1);
    // The log line counts from 0 while both tables are keyed from 1, so position 0 belongs to
    // world 1.
    EXPECT_TRUE(loader->GetIndexLoadWorldLogic.contains(i + 1));
    EXPECT_TRUE(loader->LogicAfterLoadWordSuccess.contains(i + 1));
  }
  // The function gives the index of the reference to load from the entry's list; 0 is the variant
  // that the loader's error messages mention.
  EXPECT_EQ(loader->GetIndexLoadWorldLogic.at(1)(catalogue->WorldDatas[0]), 0);
  Runner::StepFrames(2);
  ASSERT_NE(OnlyAnnouncedWorld(), nullptr);
  EXPECT_EQ(announced[0].manager->gameObject()->name(), "HomeWorld(Clone)");

  loader->gameObject()->SetActive(false);
  EXPECT_EQ(log.Count("LevelGenerator  disable"), 1);
}

TEST_F(WorldLoader, AnIdOutsideTheCatalogueUnlocksItsRowAndChangesNothingElse) {
  Begin();
  // The two requests run back to back, with no frame between them. World 6 gets its row unlocked
  // although nothing can be loaded for it.
  for (int id : {6, 99}) {  // 6 has a saved row, 99 has none
    loader->GenerateWorld(id, true);
  }
  Runner::StepFrames(3);
  EXPECT_TRUE(UserLocalData::Instance()->GetWorldUnlockedState(6));
  EXPECT_EQ(CurrentWorldId(), 5);
  EXPECT_EQ(loader->currentWorldData->id, 5);
  EXPECT_TRUE(announced.empty());
  ASSERT_TRUE(homeRoot);
  EXPECT_TRUE(homeRoot->activeSelf());
  // The whole log is compared, so an error or a further step for either id would fail the test.
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"LevelGenerator -> GenerateWorld : level 6",
                                             "LevelGenerator -> GenerateWorld : level 99"}));
}

// Another additive scene may be loaded after the world's: asked for after it (the garage), or
// loaded by the world's own objects as they wake. The world is the first root of its own scene.
TEST_F(WorldLoader, TheWorldRootIsTakenFromTheLoadsOwnSceneNotTheLastOneLoaded) {
  // Added at position 5, where id 6 is expected; with another id the world would load but not be
  // announced.
  catalogue->WorldDatas.push_back(SceneEntry(6, "With extra scene", kSceneWorldWithExtra));
  struct Case {
    int id;
    bool askOtherAfter;
    const char* worldScene;
  };
  Begin();
  // In the first case the test asks for the other scene after the world; in the second the world's
  // own root loads it while waking.
  for (const Case& c : {Case{1, true, kSceneWorld}, Case{6, false, kSceneWorldWithExtra}}) {
    SCOPED_TRACE(c.worldScene);
    announced.clear();
    loader->GenerateWorld(c.id, true);
    if (c.askOtherAfter)
      engine::SceneManager::LoadSceneAsync(kOtherScene, engine::LoadSceneMode::Additive);
    Runner::StepFrames(2);
    const engine::Scene last =
        engine::SceneManager::GetSceneAt(engine::SceneManager::sceneCount() - 1);
    // Guards the premise: if the other scene were not last, a loader that wrongly took the last
    // scene would pass too.
    ASSERT_EQ(last.name(), kOtherScene);
    WorldManager* announcedWorld = OnlyAnnouncedWorld();
    ASSERT_NE(announcedWorld, nullptr);
    EXPECT_EQ(announcedWorld->gameObject()->name(), "SceneWorld");
    // The other scene also has a root with a WorldManager, so the scene name is what proves that
    // the right one was taken.
    EXPECT_EQ(announcedWorld->gameObject()->scene().name(), c.worldScene);
    EXPECT_EQ(loader->lastSceneObject.name(), c.worldScene);
    // Removed so that the second case does not find the other scene already loaded.
    engine::SceneManager::UnloadSceneAsync(kOtherScene);
  }
}

// An entry that names nothing loadable is a logged error; the loaded world stays as it was.
TEST_F(WorldLoader, AnEntryThatCannotBeLoadedLeavesTheLoadedWorld) {
  // Ids 6 to 9 take positions 5 to 8, so each matches its position and the error can come only
  // from what the entry names.
  WorldData noScene = SceneEntry(6, "No scene", kSceneWorld);
  noScene.SceneReference.clear();
  WorldData unknownScene = SceneEntry(7, "Unknown scene", "LevelGeneratorTest_Missing");
  WorldData unknownTemplate = ObjectEntry(8, "Unknown template", "LevelGeneratorTest/Missing");
  WorldData unknownWay = ObjectEntry(9, "Unknown way", kObjectWorld);
  // A number without a loading way behind it; the message shows it as 7.
  unknownWay.typeLoad = static_cast<ETypeLoad>(7);
  catalogue->WorldDatas.insert(catalogue->WorldDatas.end(),
                               {noScene, unknownScene, unknownTemplate, unknownWay});
  struct Case {
    int id;
    std::string error;
  };
  const std::vector<Case> cases = {
      {6, "LevelGenerator -> GenerateWorld : world 6 has no Scene reference for variant 0"},
      {7,
       "LevelGenerator -> GenerateWorld : world 7 names the unknown Scene "
       "\"LevelGeneratorTest_Missing\""},
      {8,
       "LevelGenerator -> GenerateWorld : world 8 names the unknown Addressable "
       "\"LevelGeneratorTest/Missing\""},
      {9, "LevelGenerator -> GenerateWorld : world 9 has the unknown typeLoad 7"},
  };
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared per case, so each error is counted for its own request.
    log.Clear();
    loader->GenerateWorld(c.id, true);
    // One frame more than a normal load takes, so a late announcement would be seen.
    Runner::StepFrames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(homeRoot);
    EXPECT_EQ(CurrentWorldId(), 5);
    EXPECT_EQ(loader->currentWorldData->id, 5);
    EXPECT_EQ(loader->lastDataWorld->id, 5);
  }
  // And the loader still works.
  loader->GenerateWorld(2, true);
  Runner::StepFrames(2);
  EXPECT_NE(OnlyAnnouncedWorld(), nullptr);
}

TEST_F(WorldLoader, ARootWithoutAWorldManagerIsLoggedAndNotAnnounced) {
  // Id 6 sits at position 5 as expected, which leaves the absent manager as the one reason for not
  // announcing.
  catalogue->WorldDatas.push_back(ObjectEntry(6, "Bare", kBareWorld));
  Begin();
  loader->GenerateWorld(6, true);
  Runner::StepFrames(3);
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(
      log.Count(
          engine::LogLevel::Error,
          "LevelGenerator -> HandleAfterLoadWorldNormal : the world root \"BareWorld(Clone)\" "
          "has no WorldManager; "
          "the world is not announced"),
      1);
  // The world is not rolled back: its root stays loaded and is activated as usual.
  ASSERT_TRUE(loader->lastWorldObject);
  EXPECT_TRUE(loader->lastWorldObject->activeSelf());
}

TEST_F(WorldLoader, AWorldWhoseIdIsOffItsPositionLoadsButIsNeverAnnounced) {
  catalogue->WorldDatas.push_back(
      ObjectEntry(8, "Misplaced", kObjectWorld));  // position 5: id 6 expected
  // World 8 needs a saved row of its own to become the current world, as the record in SetUp stops
  // at 6.
  UserLocalData::Instance()->listWorldData.push_back(
      WorldDataDynamic{.iWorldId = 8, .bUnlocked = true});
  Begin();
  loader->GenerateWorld(8, true);
  Runner::StepFrames(3);
  // The announcement alone is missing: the record moves to world 8, the new root is active and the
  // old world is gone.
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(CurrentWorldId(), 8);
  ASSERT_TRUE(loader->lastWorldObject);
  EXPECT_TRUE(loader->lastWorldObject->activeSelf());
  EXPECT_FALSE(homeRoot);
}

TEST_F(WorldLoader, AMisplacedIdIsReportedWhenTheLoaderStarts) {
  catalogue->WorldDatas.push_back(ObjectEntry(8, "Misplaced", kObjectWorld));
  // Begin is not used, as the report comes from Start and one frame is enough to see it.
  MakeLoader();
  Runner::Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "LevelGenerator -> Start: world \"Misplaced\" at position 5 has id 8, "
                      "expected 6; it will not be "
                      "announced when loaded"),
            1);
}

}  // namespace
