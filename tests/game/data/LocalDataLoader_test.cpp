// Loading and saving the player's record through the preference store, and what happens to a
// saved text that cannot be read back.

#include "game/data/LocalDataLoader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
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

// Spelled out here instead of being taken from the loader, so a changed key, which would leave
// existing saves unfound, makes these tests fail. Unreadable texts are kept under the same key
// with a suffix.
constexpr const char* kKey = "LD-UserLocalData";

// Gives each test a preference store in its own temporary folder, with no record installed and a
// manager whose hub raises the record's events. Tests save or plant a text, call Relaunch to read
// the store again from disk, then load either through LocalDataLoader::Load or by creating the
// loader component, which also installs the record. Whole records are compared as JSON text, so
// one comparison covers every written member.
class RecordLoader : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UserLocalData::SetInstance(nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "kart-record-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
    // string holds the real path only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // The store must be open on the temporary folder before a test saves or loads.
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

  // Loading happens while the component is added: callers find the record installed right away,
  // without a Runner::Step.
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
    // The assignment copies the authored record, so the changes below do not reach the shared
    // resource.
    UserLocalData record =
        *engine::Resources::Load<UserLocalData>(LocalDataLoader::FirstRunRecordResource);
    record.CoinArchived = 1234;
    record.SettingData.SetEnableMusic(false);
    record.SettingData.SetSoundVolume(0.37f);
    record.bRated = true;
    record.iSessionCount = 9;
    record.iCPCompletedCount = 41;
    record.iLevelFake = 7;
    record.UnlockWorld(2);
    record.SetCurrentWorld(2);
    // A reference to the row in the list. World 2 was just made current, so the current row is
    // this same object and the edits below show in both places when the record is written.
    WorldDataDynamic& second = *record.GetWorldData(2);
    second.iCheckPointCurrent = 3;
    // 75.1 has no exact float form, which makes this value a test of how floats are written and
    // read back.
    second.fTimePlayed = 75.1f;
    second.iStarOwned = 2;
    record.randomWorldIDCurrent = 8;
    record.set_BoosterWingsAmount(4);
    record.UnlockShopItem(3);
    record.SetCurrentShopItem(3);
    record.IncreateProgressShopItem(5, 40);
    return record;
  }

  // A later launch's load of `text` saved alone in the store, with the log cleared first.
  std::unique_ptr<UserLocalData> LoadSavedText(const std::string& text) {
    // Also removes a text set aside by an earlier call. Otherwise the next one would be kept under
    // a numbered key and not under the plain suffix.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(kKey, text);
    PlayerPrefs::Save();
    Relaunch();
    log.Clear();
    return LocalDataLoader::Load<UserLocalData>();
  }

  int Errors() const {
    int count = 0;
    // The comparison adds 1 for an error line and 0 for another.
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
  EXPECT_TRUE(LocalDataLoader::Save(played));
  // The line names the key and the size, not the whole record.
  EXPECT_EQ(log.Count(LogLevel::Info,
                      std::string("Save ") + kKey + ": " + std::to_string(text.size()) + " bytes"),
            1);

  Relaunch();
  std::unique_ptr<UserLocalData> loaded = LocalDataLoader::Load<UserLocalData>();
  ASSERT_NE(loaded, nullptr);
  // Equal text means that each member written to the save came back with its value.
  EXPECT_EQ(engine::ToJsonText(*loaded), text);
  EXPECT_EQ(log.Count(LogLevel::Info, std::string("Load ") + kKey + ": " + text), 1);
  // Exact equality holds because the float is written in a short form that reads back to the same
  // value. Widened to a double it would appear as about 75.0999985, which the text check below
  // rules out.
  EXPECT_EQ(loaded->GetWorldData(2)->fTimePlayed, 75.1f);
  EXPECT_NE(text.find(R"("fTimePlayed":75.1,)"), std::string::npos);
}

TEST_F(RecordLoader, AFirstRunUsesACopyOfTheAuthoredRecordAndWritesNothing) {
  LocalDataLoader* loader = CreateLoader();
  EXPECT_EQ(loader->gameObject()->scene().name(), "DontDestroyOnLoad");  // kept across scene loads
  // A missing key is logged as a load of nothing, at Info level, and counts as a normal first run
  // and not as an error.
  EXPECT_EQ(log.Count(LogLevel::Info, std::string("Load ") + kKey + ": "), 1);
  EXPECT_EQ(Errors(), 0);
  UserLocalData* record = UserLocalData::Instance();
  // The loader and the static instance share one object, so changes made through Instance() are
  // what the loader saves.
  EXPECT_EQ(loader->_data.get(), record);
  EXPECT_EQ(engine::ToJsonText(*record), FirstRunText());
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));

  // Playing changes the installed record, never the authored one.
  record->set_PlayerCurrentCoin(50);
  // The authored record still has 0 coins after the installed one was given 50. If the two were
  // one object, a later fresh start would begin with the played values.
  EXPECT_EQ(
      engine::Resources::Load<UserLocalData>(LocalDataLoader::FirstRunRecordResource)->CoinArchived,
      0);
}

TEST_F(RecordLoader, TheLoaderInstallsTheSavedRecordAndSavesOnPauseResumeAndQuit) {
  // Saved before the loader exists, because the loader reads the store when it is created.
  LocalDataLoader::Save(PlayedRecord());
  Relaunch();
  log.Clear();
  CreateLoader();
  EXPECT_EQ(UserLocalData::Instance()->CoinArchived, 1234);

  UserLocalData::Instance()->set_PlayerCurrentCoin(1500);
  // Pausing must write at once, as the application may not get another chance to save. Each step
  // uses a new coin amount (1500, 1600, 1700), so a read can succeed only through that step's own
  // save.
  engine::Runner::SetApplicationPaused(true);
  EXPECT_EQ(log.Count("-----------SAVE DATA GAME----------"), 1);
  Relaunch();
  EXPECT_EQ(LocalDataLoader::Load<UserLocalData>()->CoinArchived, 1500);

  UserLocalData::Instance()->set_PlayerCurrentCoin(1600);
  // Resuming saves as well, so the count of save lines goes from one to two.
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
  // The save holds world 2 twice, once as the current row and once in the list. Reading it
  // therefore creates two equal but separate objects, and a change to one is not seen in the
  // other.
  WorldDataDynamic* loadedCopy = record.WorldDynamicDataCurrent();
  WorldDataDynamic* listRow = record.GetWorldData(2);
  ASSERT_NE(loadedCopy, listRow);
  EXPECT_EQ(*loadedCopy, *listRow);

  // Starts as two null pointers, so a missing raise cannot pass for the expected pair.
  std::pair<WorldDataDynamic*, WorldDataDynamic*> raised{};
  hub->OnWorldDataCurrentChange +=
      engine::Event<WorldDataDynamic*, WorldDataDynamic*>::Handler::Lambda(
          [&](WorldDataDynamic* from, WorldDataDynamic* to) {
            raised = {from, to};
          });
  // World 2 is already current, yet this is no empty step. It moves the current pointer from the
  // loaded copy to the list row and raises the change, and the copy becomes the row before.
  record.SetCurrentWorld(2);
  EXPECT_EQ(raised, std::make_pair(loadedCopy, listRow));
  EXPECT_EQ(record.WorldDynamicDataCurrent(), listRow);
  EXPECT_EQ(record.WorldDynamicDataBefore(), loadedCopy);
}

TEST_F(RecordLoader, AnUnreadableRecordIsKeptAsideAndTheGameStartsFresh) {
  const std::string whole = engine::ToJsonText(PlayedRecord());
  // Parses the whole text anew on each call, so a case carries exactly one kind of damage.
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
  // The first cases fail as JSON or by shape, and the last three parse well but lack rows the game
  // cannot start without. The reason is a fragment of the logged error. Where a single row is at
  // fault, it gives the path, such as "listWorldData.[0]".
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2), "malformed JSON"},
      {"not JSON", "garbage", "malformed JSON"},
      {"not an object", "[1,2,3]", "expected a JSON object, got array"},
      {"a member missing", without("listShopItemData"),
       "the member \"listShopItemData\" is missing"},
      {"a member of the wrong type", with("CoinArchived", "lots"), "CoinArchived"},
      {"a row of the wrong type", with("listWorldData", engine::Json::array({1})),
       "listWorldData.[0]"},
      {"no world rows", with("listWorldData", engine::Json::array()), "it has no world rows"},
      {"no car rows", with("listShopItemData", engine::Json::array()), "it has no car rows"},
      {"no current world", with("worldDynamicDataCurrentValue", nullptr),
       "it has no current world row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the texts kept by the previous case, so this one lands under the plain suffix.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(kKey, c.text);
    PlayerPrefs::Save();
    Relaunch();
    log.Clear();

    // Goes through the component and not just Load, because the fallback to the authored record
    // and its installation are being tested too.
    LocalDataLoader* loader = CreateLoader();

    // One damaged text must give one error line, however many members follow the damage.
    EXPECT_EQ(Errors(), 1);
    for (const auto& line : log.lines()) {
      if (line.level != LogLevel::Error) continue;
      EXPECT_NE(
          line.text.find(std::string("LocalDataLoader -> Load : cant read the saved ") + kKey),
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
    // The kept text must match exactly, including a text that was cut short, so nothing of the
    // player's data is lost by starting fresh.
    EXPECT_EQ(PlayerPrefs::GetString(std::string(kKey) + ".unreadable"), c.text);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), FirstRunText());
    // The loader's object survives scene loads, so it is removed by hand before the next case
    // creates its own.
    engine::DestroyImmediate(loader->gameObject());
  }
}

TEST_F(RecordLoader, EachUnreadableTextIsKeptOnce) {
  const std::string aside = std::string(kKey) + ".unreadable";
  // The first text gets the plain suffix and its repeat adds nothing. "[]" is new and gets "-2".
  // The fourth equals the first, though not the latest, so a text is compared with those already
  // kept, and "-3" never appears.
  for (const char* text :
       {"{\"CoinArchived\":", "{\"CoinArchived\":", "[]", "{\"CoinArchived\":"}) {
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

// The saved text of a record, with members taken out or replaced (paths into nested objects and
// arrays as "SettingData/fMusicVolume", "listWorldData/2/iStarOwned").
class EditedText {
 public:
  // The parse result is used unchecked, so the text has to be valid JSON.
  explicit EditedText(const std::string& text) : json_(*engine::ParseJson(text)) {}
  EditedText& Without(const std::string& path) {
    engine::Json& parent = ParentOf(path);
    parent.erase(Last(path));
    return *this;
  }
  EditedText& With(const std::string& path, engine::Json value) {
    ParentOf(path)[Last(path)] = std::move(value);
    return *this;
  }
  std::string Text() const { return json_.dump(); }

 private:
  // Without a slash rfind returns npos, and adding 1 wraps it to 0, so a top-level name comes back
  // whole.
  static std::string Last(const std::string& path) { return path.substr(path.rfind('/') + 1); }
  // Returns the object that holds the path's last part: the root for "bRated", or row 1 of the
  // list for "listWorldData/1/iStarOwned". The parts before the last slash may be array positions,
  // but the last one is used as a member name.
  engine::Json& ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return json_;
    return json_[engine::Json::json_pointer("/" + path.substr(0, slash))];
  }
  engine::Json json_;
};

TEST_F(RecordLoader, MissingMembersTakeTheirDefaultsAndTheRestIsKept) {
  const std::string whole = engine::ToJsonText(PlayedRecord());
  // Takes out a top-level number, a switch, a nested member and a member of a list row, since each
  // sits at a different depth for the reader.
  const std::string text = EditedText(whole)
                               .Without("iBoosterWingsAmountValue")
                               .Without("bRated")
                               .Without("SettingData/fMusicVolume")
                               .Without("listWorldData/1/iStarOwned")
                               .Text();
  std::unique_ptr<UserLocalData> loaded = LoadSavedText(text);

  ASSERT_NE(loaded, nullptr);
  // Defaults mean zero and false, not the authored first-run values. The volume is given as 0.0
  // because an integer 0 would be written without the decimal point and the texts would differ.
  EXPECT_EQ(engine::ToJsonText(*loaded), EditedText(whole)
                                             .With("iBoosterWingsAmountValue", 0)
                                             .With("bRated", false)
                                             .With("SettingData/fMusicVolume", 0.0)
                                             .With("listWorldData/1/iStarOwned", 0)
                                             .Text());
  EXPECT_EQ(Errors(), 0);
  // The members appear in the order the record is read, not the order they were taken out, and
  // together in one Info line.
  EXPECT_EQ(log.Count(LogLevel::Info,
                      std::string("LocalDataLoader -> Load : in the saved ") + kKey +
                          " the members \"SettingData.fMusicVolume\", \"bRated\", "
                          "\"listWorldData.[1].iStarOwned\", "
                          "\"iBoosterWingsAmountValue\" are missing; they take their defaults"),
            1);
  EXPECT_FALSE(PlayerPrefs::HasKey(std::string(kKey) + ".unreadable"));
}

TEST_F(RecordLoader, NullNumbersOfAnOlderSaveTakeTheirDefaultsAndTheRestIsKept) {
  // What an earlier build wrote for numbers that were not finite.
  const std::string whole = engine::ToJsonText(PlayedRecord());
  // A null is a member that is present but has no number. It is accepted for the number alone,
  // while a null current world row makes the record unreadable.
  const std::string text = EditedText(whole)
                               .With("listWorldData/1/fTimePlayed", nullptr)
                               .With("SettingData/fSoundVolume", nullptr)
                               .With("iLevelFake", nullptr)
                               .Text();
  std::unique_ptr<UserLocalData> loaded = LoadSavedText(text);

  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(engine::ToJsonText(*loaded), EditedText(whole)
                                             .With("listWorldData/1/fTimePlayed", 0.0)
                                             .With("SettingData/fSoundVolume", 0.0)
                                             .With("iLevelFake", 0)
                                             .Text());
  // Reported as a warning, a step above the Info line for missing members, and still not as an
  // error, since the record is usable.
  EXPECT_EQ(
      log.Count(
          LogLevel::Warning,
          std::string("LocalDataLoader -> Load : the saved ") + kKey +
              " holds null where a number belongs in \"SettingData.fSoundVolume\", \"iLevelFake\", "
              "\"listWorldData.[1].fTimePlayed\"; they take their defaults"),
      1);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(RecordLoader, ANumberThatIsNotFiniteIsSavedAsZeroAndTheRecordComesBack) {
  UserLocalData played = PlayedRecord();
  // JSON has no form for NaN or infinity. Writing zero in their place keeps the text readable, so
  // one bad number does not cost the player the record.
  played.GetWorldData(2)->fTimePlayed = std::numeric_limits<float>::quiet_NaN();
  played.SettingData.fMusicVolume = std::numeric_limits<float>::infinity();
  log.Clear();
  LocalDataLoader::Save(played);
  // World 2 is written twice: as the current row and as a list row.
  EXPECT_EQ(log.Count(LogLevel::Error, "JSON: the member fTimePlayed is NaN; written as 0"), 2);
  // The settings are written once, so there is one line here where the shared world row gives two.
  EXPECT_EQ(log.Count(LogLevel::Error, "JSON: the member fMusicVolume is infinity; written as 0"),
            1);

  Relaunch();
  std::unique_ptr<UserLocalData> loaded = LocalDataLoader::Load<UserLocalData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetWorldData(2)->fTimePlayed, 0.0f);
  EXPECT_EQ(loaded->SettingData.fMusicVolume, 0.0f);
  // The coins and the checkpoint next to the zeroed time show that only the two bad numbers were
  // changed.
  EXPECT_EQ(loaded->CoinArchived, 1234);
  EXPECT_EQ(loaded->GetWorldData(2)->iCheckPointCurrent, 3);
}

TEST_F(RecordLoader, ANumberThatDoesNotFitItsMemberSetsTheTextAside) {
  const std::string whole = engine::ToJsonText(PlayedRecord());
  struct Case {
    const char* path;
    engine::Json value;
    const char* reason;
  };
  // Each value would turn into another number if forced into its member: 4294967296 is 2 to the
  // power 32 and would wrap to 0, 2.7 would lose its fraction, 1e39 is beyond the float range, and
  // -2147483649 is one below the smallest 32-bit integer. The record is refused instead of being
  // loaded with a false value.
  const Case cases[] = {
      {"CoinArchived", 4294967296.0,
       "CoinArchived: the number 4294967296.0 does not fit a signed 32-bit integer"},
      {"iLevelFake", 1e10, "iLevelFake: the number 10000000000.0 does not fit"},
      {"listWorldData/0/iWorldId", 2.7,
       "listWorldData.[0].iWorldId: the number 2.7 is not a whole number"},
      {"SettingData/fSoundVolume", 1e39,
       "SettingData.fSoundVolume: the number 1e+39 does not fit a float"},
      {"_shopItemDataDynamicCurrent/iProgress", -2147483649.0,
       "_shopItemDataDynamicCurrent.iProgress: the number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string text = EditedText(whole).With(c.path, c.value).Text();
    // Unlike a missing or null number, a number that does not fit takes no default: the load gives
    // nothing and the text is kept aside unchanged.
    EXPECT_EQ(LoadSavedText(text), nullptr);
    EXPECT_EQ(log.CountContaining(c.reason), 1);
    EXPECT_EQ(PlayerPrefs::GetString(std::string(kKey) + ".unreadable"), text);
  }
}

TEST_F(RecordLoader, TheSavedTextIsTheDocumentsTextByteForByte) {
  UserLocalData played = PlayedRecord();
  played.SetCurrentWorldToPreviousWorld();  // a before-row that is a list row too
  LocalDataLoader::Save(played);
  // The stored text must equal both the dumped JSON document and ToJsonText, so the ways of
  // writing a record cannot drift apart, not even in member order or number format.
  EXPECT_EQ(PlayerPrefs::GetString(kKey), engine::Json(played).dump());
  EXPECT_EQ(PlayerPrefs::GetString(kKey), engine::ToJsonText(played));
  // A record without rows writes its empty shared rows as rows of zero values in both.
  LocalDataLoader::Save(UserLocalData{});
  EXPECT_EQ(PlayerPrefs::GetString(kKey), engine::Json(UserLocalData{}).dump());
}

TEST_F(RecordLoader, TheLoaderHoldsTheRecordItInstalled) {
  LocalDataLoader* loader = CreateLoader();
  // A weak pointer watches the record without owning it. A shared one would keep it alive and hide
  // a loader that had let go.
  const std::weak_ptr<UserLocalData> held = loader->_data;
  // Replacing the instance drops the static reference to the old record. The loader's share must
  // still keep that record alive and readable.
  UserLocalData::SetInstance(std::make_unique<UserLocalData>());
  ASSERT_FALSE(held.expired());
  EXPECT_EQ(loader->_data.get(), held.lock().get());
  EXPECT_EQ(engine::ToJsonText(*loader->_data), FirstRunText());
}

}  // namespace

TEST_F(RecordLoader, TheCallerLearnsWhetherTheRecordReachedTheDisk) {
  LocalDataLoader* loader = CreateLoader();
  EXPECT_TRUE(LocalDataLoader::Save(PlayedRecord()));
  EXPECT_TRUE(loader->SaveLocalData());

  // A data path that is a file: the store runs on memory, and each save says so.
  const std::string blocked = folder + "/plain-file";
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before the store tries to use its path as a folder.
  std::ofstream(blocked) << "x";
  PlayerPrefs::Open(blocked);
  // Drops what opening the blocked path may have logged, so the counts below belong to the saves.
  log.Clear();
  EXPECT_FALSE(LocalDataLoader::Save(PlayedRecord()));
  EXPECT_FALSE(loader->SaveLocalData());
  // One line for each of the two saves, and the error count of two shows that neither added
  // another. A caller thus learns of the failure from the return value as well as from the log.
  EXPECT_EQ(log.CountContaining("the save did not reach the disk"), 2);
  EXPECT_EQ(Errors(), 2);
}
