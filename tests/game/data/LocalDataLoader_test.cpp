// Loading and saving the player's record through the preference store, and what happens to a
// saved text that cannot be read back.

#include "game/data/LocalDataLoader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

using Data::UserLocalData;
using Data::WorldDataDynamic;
using engine::LogLevel;
using engine::PlayerPrefs;

constexpr const char* kKey = "LD-UserLocalData";

class RecordLoader : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UserLocalData::SetInstance(nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "kart-record-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    PlayerPrefs::Open(folder);
    hub = kart::testing::CreateGameManager()->actions.Get();
    log.Clear();
  }
  void TearDown() override {
    UserLocalData::SetInstance(nullptr);
    EngineTest::TearDown();  // closes the store before the folder goes
    std::filesystem::remove_all(folder);
  }

  // What a later launch finds: the store as it is on disk.
  void Relaunch() { PlayerPrefs::Open(folder); }

  LocalDataLoader* CreateLoader() {
    engine::GameObject* object = engine::GameObject::Create("LocalDataLoader");
    return object->AddComponent<LocalDataLoader>();
  }

  static std::string FirstRunText() {
    return engine::ToJsonText(
        *engine::Resources::Load<UserLocalData>(LocalDataLoader::FirstRunRecordResource));
  }

  // A record played for a while: every member away from its first-run value.
  static UserLocalData PlayedRecord() {
    UserLocalData record = *engine::Resources::Load<UserLocalData>(LocalDataLoader::FirstRunRecordResource);
    record.CoinArchived = 1234;
    record.SettingData.SetEnableMusic(false);
    record.SettingData.SetSoundVolume(0.37f);
    record.bRated = true;
    record.iSessionCount = 9;
    record.iCPCompletedCount = 41;
    record.iLevelFake = 7;
    record.UnlockWorld(2);
    record.SetCurrentWorld(2);
    WorldDataDynamic& second = *record.GetWorldData(2);
    second.iCheckPointCurrent = 3;
    second.fTimePlayed = 75.1f;
    second.iStarOwned = 2;
    record.randomWorldIDCurrent = 8;
    record.set_BoosterWingsAmount(4);
    record.UnlockShopItem(3);
    record.SetCurrentShopItem(3);
    record.IncreateProgressShopItem(5, 40);
    return record;
  }

  int Errors() const {
    int count = 0;
    for (const auto& line : log.lines()) count += line.level == LogLevel::Error;
    return count;
  }

  std::string folder;
  GM_Action* hub = nullptr;
};

TEST_F(RecordLoader, ASavedRecordComesBackWholeInALaterLaunch) {
  const UserLocalData played = PlayedRecord();
  const std::string text = engine::ToJsonText(played);
  log.Clear();
  LocalDataLoader::Save(played);
  EXPECT_EQ(log.Count(LogLevel::Info, std::string("Save ") + kKey + ": " + text), 1);

  Relaunch();
  std::unique_ptr<UserLocalData> loaded = LocalDataLoader::Load<UserLocalData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(engine::ToJsonText(*loaded), text);
  EXPECT_EQ(log.Count(LogLevel::Info, std::string("Load ") + kKey + ": " + text), 1);
  EXPECT_EQ(loaded->GetWorldData(2)->fTimePlayed, 75.1f);
  EXPECT_NE(text.find(R"("fTimePlayed":75.1,)"), std::string::npos);
}

TEST_F(RecordLoader, AFirstRunUsesACopyOfTheAuthoredRecordAndWritesNothing) {
  LocalDataLoader* loader = CreateLoader();
  EXPECT_EQ(loader->gameObject()->scene().name(), "DontDestroyOnLoad");  // kept across scene loads
  EXPECT_EQ(log.Count(LogLevel::Info, std::string("Load ") + kKey + ": "), 1);
  EXPECT_EQ(Errors(), 0);
  UserLocalData* record = UserLocalData::Instance();
  EXPECT_EQ(loader->_data.get(), record);
  EXPECT_EQ(engine::ToJsonText(*record), FirstRunText());
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));

  // Playing changes the installed record, never the authored one.
  record->set_PlayerCurrentCoin(50);
  EXPECT_EQ(engine::Resources::Load<UserLocalData>(LocalDataLoader::FirstRunRecordResource)->CoinArchived, 0);
}

TEST_F(RecordLoader, TheLoaderInstallsTheSavedRecordAndSavesOnPauseResumeAndQuit) {
  LocalDataLoader::Save(PlayedRecord());
  Relaunch();
  log.Clear();
  CreateLoader();
  EXPECT_EQ(UserLocalData::Instance()->CoinArchived, 1234);

  UserLocalData::Instance()->set_PlayerCurrentCoin(1500);
  engine::Runner::SetApplicationPaused(true);
  EXPECT_EQ(log.Count("-----------SAVE DATA GAME----------"), 1);
  Relaunch();
  EXPECT_EQ(LocalDataLoader::Load<UserLocalData>()->CoinArchived, 1500);

  UserLocalData::Instance()->set_PlayerCurrentCoin(1600);
  engine::Runner::SetApplicationPaused(false);
  EXPECT_EQ(log.Count("-----------SAVE DATA GAME----------"), 2);
  Relaunch();
  EXPECT_EQ(LocalDataLoader::Load<UserLocalData>()->CoinArchived, 1600);

  UserLocalData::Instance()->set_PlayerCurrentCoin(1700);
  engine::Runner::Quit();
  Relaunch();
  EXPECT_EQ(LocalDataLoader::Load<UserLocalData>()->CoinArchived, 1700);
}

TEST_F(RecordLoader, TheFirstWorldChoiceAfterALoadReplacesTheLoadedCopy) {
  LocalDataLoader::Save(PlayedRecord());
  Relaunch();
  CreateLoader();
  UserLocalData& record = *UserLocalData::Instance();
  WorldDataDynamic* loadedCopy = record.WorldDynamicDataCurrent();
  WorldDataDynamic* listRow = record.GetWorldData(2);
  ASSERT_NE(loadedCopy, listRow);
  EXPECT_EQ(*loadedCopy, *listRow);

  std::pair<WorldDataDynamic*, WorldDataDynamic*> raised{};
  hub->OnWorldDataCurrentChange += engine::Event<WorldDataDynamic*, WorldDataDynamic*>::Handler::Lambda(
      [&](WorldDataDynamic* from, WorldDataDynamic* to) {
        raised = {from, to};
      });
  record.SetCurrentWorld(2);
  EXPECT_EQ(raised, std::make_pair(loadedCopy, listRow));
  EXPECT_EQ(record.WorldDynamicDataCurrent(), listRow);
  EXPECT_EQ(record.WorldDynamicDataBefore(), loadedCopy);
}

TEST_F(RecordLoader, AnUnreadableRecordIsKeptAsideAndTheGameStartsFresh) {
  const std::string whole = engine::ToJsonText(PlayedRecord());
  auto without = [&](const std::string& member) {
    engine::Json json = *engine::ParseJson(whole);
    json.erase(member);
    return json.dump();
  };
  auto with = [&](const std::string& member, engine::Json value) {
    engine::Json json = *engine::ParseJson(whole);
    json[member] = std::move(value);
    return json.dump();
  };
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2), "malformed JSON"},
      {"not JSON", "garbage", "malformed JSON"},
      {"not an object", "[1,2,3]", "expected a JSON object, got array"},
      {"a member missing", without("listShopItemData"), "the member \"listShopItemData\" is missing"},
      {"a member of the wrong type", with("CoinArchived", "lots"), "CoinArchived"},
      {"a row of the wrong type", with("listWorldData", engine::Json::array({1})), "listWorldData.[0]"},
      {"no world rows", with("listWorldData", engine::Json::array()), "it has no world rows"},
      {"no car rows", with("listShopItemData", engine::Json::array()), "it has no car rows"},
      {"no current world", with("worldDynamicDataCurrentValue", nullptr), "it has no current world row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(kKey, c.text);
    PlayerPrefs::Save();
    Relaunch();
    log.Clear();

    LocalDataLoader* loader = CreateLoader();

    EXPECT_EQ(Errors(), 1);
    for (const auto& line : log.lines()) {
      if (line.level != LogLevel::Error) continue;
      EXPECT_NE(line.text.find(std::string("LocalDataLoader -> Load : cant read the saved ") + kKey),
                std::string::npos)
          << line.text;
      EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
      EXPECT_NE(line.text.find(std::string(kKey) + ".unreadable"), std::string::npos) << line.text;
    }
    EXPECT_EQ(engine::ToJsonText(*UserLocalData::Instance()), FirstRunText());
    EXPECT_EQ(loader->_data.get(), UserLocalData::Instance());
    // The text is on disk under its own key, and the first save does not touch it.
    loader->SaveLocalData();
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetString(std::string(kKey) + ".unreadable"), c.text);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), FirstRunText());
    engine::DestroyImmediate(loader->gameObject());
  }
}

TEST_F(RecordLoader, EachUnreadableTextIsKeptOnce) {
  const std::string aside = std::string(kKey) + ".unreadable";
  for (const char* text : {"{\"CoinArchived\":", "{\"CoinArchived\":", "[]", "{\"CoinArchived\":"}) {
    PlayerPrefs::SetString(kKey, text);
    PlayerPrefs::Save();
    Relaunch();
    EXPECT_EQ(LocalDataLoader::Load<UserLocalData>(), nullptr);
  }
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetString(aside), "{\"CoinArchived\":");
  EXPECT_EQ(PlayerPrefs::GetString(aside + "-2"), "[]");
  EXPECT_FALSE(PlayerPrefs::HasKey(aside + "-3"));
}

TEST_F(RecordLoader, AnEmptyTextIsNoRecord) {
  PlayerPrefs::SetString(kKey, "");
  EXPECT_EQ(LocalDataLoader::Load<UserLocalData>(), nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey(std::string(kKey) + ".unreadable"));
  EXPECT_EQ(Errors(), 0);
}

}  // namespace

TEST_F(RecordLoader, TheCallerLearnsWhetherTheRecordReachedTheDisk) {
  LocalDataLoader* loader = CreateLoader();
  EXPECT_TRUE(LocalDataLoader::Save(PlayedRecord()));
  EXPECT_TRUE(loader->SaveLocalData());

  // A data path that is a file: the store runs on memory, and each save says so.
  const std::string blocked = folder + "/plain-file";
  std::ofstream(blocked) << "x";
  PlayerPrefs::Open(blocked);
  log.Clear();
  EXPECT_FALSE(LocalDataLoader::Save(PlayedRecord()));
  EXPECT_FALSE(loader->SaveLocalData());
  EXPECT_EQ(log.CountContaining("the save did not reach the disk"), 2);
  EXPECT_EQ(Errors(), 2);
}
