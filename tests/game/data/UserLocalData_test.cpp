// The player's record: its saved text, the setters' raise-and-store orders, world and car
// selection, the next-world rule and the rows' lifetimes.

#include "game/data/UserLocalData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

using Data::ShopItemDataDynamic;
using Data::UserLocalData;
using Data::WorldDataDynamic;
using engine::LogLevel;

// A record of `worlds` worlds (1 unlocked and current) and `cars` cars (0 unlocked and current),
// built without raising anything.
UserLocalData MakeRecord(int worlds, int cars) {
  // Rows go straight into the lists instead of through the setters, which would raise events and
  // write log lines before a test starts watching.
  UserLocalData record;
  for (int id = 1; id <= worlds; ++id) {
    record.listWorldData.push_back(
        WorldDataDynamic{.iWorldId = id, .bIsCurrentWorld = id == 1, .bUnlocked = id == 1});
  }
  // Flagging car 0 does not set the record's current car. Tests that need it call
  // set_ShopItemDataDynamicCurrent themselves.
  for (int id = 0; id < cars; ++id) {
    record.listShopItemData.push_back(ShopItemDataDynamic{.iShopItemId = id,
                                                          .bUnlocked = id == 0,
                                                          .bIsCurrentUsing = id == 0,
                                                          .iProgress = id == 0 ? 100 : 0});
  }
  // The current world shares the list's own row, so a change through either is seen through both.
  // With zero worlds there is no row 0 to share and the member keeps its default.
  if (worlds > 0) record.worldDynamicDataCurrentValue = record.listWorldData.SharedAt(0);
  return record;
}

// Gives each test an empty record slot, a fresh game manager whose event hub it can listen to, and
// a cleared log. Tests put their record in the slot with Install, because the handlers look at the
// stored state through UserLocalData::Instance().
class PlayerRecord : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UserLocalData::SetInstance(nullptr);
    hub = kart::testing::CreateGameManager()->actions.Get();
    log.Clear();  // the manager's garage load is not this suite's business
  }
  // The record is static state that would otherwise reach the next test, so it is dropped before
  // the base fixture cleans up.
  void TearDown() override {
    UserLocalData::SetInstance(nullptr);
    EngineTest::TearDown();
  }

  // Moves the record to the heap and hands it over as the current instance. The returned reference
  // belongs to that instance, so it must not be used after another Install or after TearDown.
  UserLocalData& Install(UserLocalData record) {
    UserLocalData::SetInstance(std::make_unique<UserLocalData>(std::move(record)));
    return *UserLocalData::Instance();
  }

  // Copies the texts logged since the last clear, in order and without their levels, so that a
  // test can compare the whole log at once.
  std::vector<std::string> Lines() const {
    std::vector<std::string> texts;
    for (const auto& line : log.lines()) texts.push_back(line.text);
    return texts;
  }

  // Not owned: it points into the game manager made in SetUp and is set again for each test.
  GM_Action* hub = nullptr;
};

TEST_F(PlayerRecord, ANewRecordIsWrittenWithEveryMemberInOrder) {
  // A new record writes its current and previous world as full rows of default values, not as
  // null.
  const std::string world =
      R"({"iWorldId":0,"bIsCurrentWorld":false,"bUnlocked":false,"bBeated":false,"iCheckPointCurrent":0,)"
      R"("fProgressCurrent":0.0,"fTimePlayed":0.0,"iStarOwned":0})";
  const std::string expected =
      R"({"CoinArchived":0,"SettingData":{"haveMusic":true,"haveSound":true,"haveVibrate":true,)"
      R"("fSoundVolume":0.0,"fMusicVolume":0.0},"bRated":false,"bRatePopupShowed":false,"iSessionCount":0,)"
      R"("iCPCompletedCount":0,"iLevelFake":0,"worldDynamicDataCurrentValue":)" +
      world + R"(,"worldDynamicDataBeforeValue":)" + world +
      R"(,"listWorldData":[],"startRunLoopLevel":false,"randomWorldIDCurrent":0,)"
      R"("iBoosterSkipAmountValue":0,"iBoosterGravityAmountValue":0,"iBoosterWingsAmountValue":0,)"
      R"("_shopItemDataDynamicCurrent":{"iShopItemId":0,"bUnlocked":false,"bIsCurrentUsing":false,)"
      R"("iProgress":0,"iAdsProgress":0},"listShopItemData":[]})";
  // The whole text is compared, so adding, renaming or reordering a saved member fails here. Whole
  // floats keep their decimal part, as in 0.0.
  EXPECT_EQ(engine::ToJsonText(UserLocalData()), expected);
}

TEST_F(PlayerRecord, RowsAndFloatsAreWrittenInFullAndShortest) {
  UserLocalData record = MakeRecord(1, 1);
  // 0.37f is not exactly 0.37: widened to double it would print as about 0.3700000048. The text
  // must hold the shortest form that still reads back as the same float.
  record.listWorldData[0].fTimePlayed = 0.37f;
  record.SettingData.SetSoundVolume(0.1f);
  // MakeRecord leaves the current car unset, and the last check needs car 0's real values there
  // instead of defaults.
  record.set_ShopItemDataDynamicCurrent(record.listShopItemData.SharedAt(0));
  const std::string text = engine::ToJsonText(record);
  const std::string row =
      R"({"iWorldId":1,"bIsCurrentWorld":true,"bUnlocked":true,"bBeated":false,"iCheckPointCurrent":0,)"
      R"("fProgressCurrent":0.0,"fTimePlayed":0.37,"iStarOwned":0})";
  // The comma in the searched text ends the number, so a longer form such as 0.10000000149 would
  // not match.
  EXPECT_NE(text.find(R"("fSoundVolume":0.1,)"), std::string::npos) << text;
  // The current row is written in full beside the list, not as a reference.
  EXPECT_NE(text.find(R"("worldDynamicDataCurrentValue":)" + row), std::string::npos) << text;
  EXPECT_NE(text.find(R"("listWorldData":[)" + row + "]"), std::string::npos) << text;
  EXPECT_NE(
      text.find(
          R"("_shopItemDataDynamicCurrent":{"iShopItemId":0,"bUnlocked":true,"bIsCurrentUsing":true,)"
          R"("iProgress":100,"iAdsProgress":0})"),
      std::string::npos)
      << text;
}

TEST_F(PlayerRecord, CoinsRaiseBeforeStoringAndSkipEqualValues) {
  UserLocalData& record = Install(MakeRecord(1, 1));
  std::vector<std::vector<int>> raised;  // from, to, stored while raising
  // Each entry keeps the coins readable from the record during the event, which shows whether the
  // new value was stored before or after raising.
  hub->OnMoneyChangeTo += engine::Event<int, int>::Handler::Lambda([&](int from, int to) {
    raised.push_back({from, to, UserLocalData::Instance()->PlayerCurrentCoin()});
  });

  record.set_PlayerCurrentCoin(250);
  record.set_PlayerCurrentCoin(250);
  record.set_PlayerCurrentCoin(100);

  // The first change is 0 to 250 with 0 still stored, the last is 250 to 100 with 250 still
  // stored. The repeated 250 in between leaves no entry.
  EXPECT_EQ(raised, (std::vector<std::vector<int>>{{0, 250, 0}, {250, 100, 250}}));
  EXPECT_EQ(record.CoinArchived, 100);
}

TEST_F(PlayerRecord, BoosterStocksRaiseBeforeStoringOnEveryAssignment) {
  // Pointers to the setter and getter let one loop put the three stocks through the same steps.
  struct Stock {
    EItemType type;
    void (UserLocalData::*set)(int);
    int (UserLocalData::*get)() const;
  };
  const Stock stocks[] = {
      {EItemType::Skip, &UserLocalData::set_BoosterSkipAmount, &UserLocalData::BoosterSkipAmount},
      {EItemType::Gravity, &UserLocalData::set_BoosterGravityAmount,
       &UserLocalData::BoosterGravityAmount},
      {EItemType::Fly, &UserLocalData::set_BoosterWingsAmount, &UserLocalData::BoosterWingsAmount},
  };
  for (const Stock& stock : stocks) {
    SCOPED_TRACE(engine::EnumName(stock.type));
    // A new record for each stock starts the amount at 0 again, which the expected from values
    // rely on.
    UserLocalData& record = Install(MakeRecord(1, 1));
    struct Raise {
      EItemType type;
      int from, to, stored;
    };
    std::vector<Raise> raised;
    // The handler is kept in a variable because the same one has to be removed from the hub
    // further down.
    auto handler =
        engine::Event<EItemType, int, int>::Handler::Lambda([&](EItemType type, int from, int to) {
          raised.push_back({type, from, to, (UserLocalData::Instance()->*stock.get)()});
        });
    hub->OnBoosterItemUseAmountChange += handler;

    (record.*stock.set)(3);
    (record.*stock.set)(3);  // equal: raised all the same

    // The handler refers to raised and stock, which end with this pass of the loop, while the hub
    // lives on. Left attached, it would be called for the next stock with dangling references.
    hub->OnBoosterItemUseAmountChange -= handler;
    // Asserted because the checks below index the first two entries.
    ASSERT_EQ(raised.size(), 2u);
    for (const Raise& raise : raised) EXPECT_EQ(raise.type, stock.type);
    EXPECT_EQ((std::vector<int>{raised[0].from, raised[0].to, raised[0].stored}),
              (std::vector<int>{0, 3, 0}));
    // Assigning 3 again still raises, from 3 to 3, where the coin setter would stay silent.
    EXPECT_EQ((std::vector<int>{raised[1].from, raised[1].to, raised[1].stored}),
              (std::vector<int>{3, 3, 3}));
  }
}

TEST_F(PlayerRecord, SettingsStoreFirstAndRaiseTheNewValueEveryTime) {
  UserLocalData& record = Install(MakeRecord(1, 1));
  // A reference into the installed record, so the setters called on it change what the handlers
  // read back through Instance().
  Data::GameSettingData& settings = record.SettingData;
  std::vector<std::string> seen;
  // Returns a copy of the settings as they stand at the moment of the call, which here is while an
  // event is being raised.
  auto stored = [&] { return UserLocalData::Instance()->SettingData; };
  hub->ON_MUSIC_MUTE_CHANGE += engine::Event<bool>::Handler::Lambda([&](bool on) {
    seen.push_back(engine::Format("music {0} stored {1}", on, stored().IsEnableMusic()));
  });
  hub->ON_SOUND_MUTE_CHANGE += engine::Event<bool>::Handler::Lambda([&](bool on) {
    seen.push_back(engine::Format("sound {0} stored {1}", on, stored().IsEnableSound()));
  });
  hub->ON_VIBRATE_CHANGE += engine::Event<bool>::Handler::Lambda([&](bool on) {
    seen.push_back(engine::Format("vibrate {0} stored {1}", on, stored().IsEnableVibrate()));
  });
  hub->ON_SOUND_VOLUME_CHANGE += engine::Event<float>::Handler::Lambda([&](float volume) {
    seen.push_back(engine::Format("sound volume {0} stored {1}", volume, stored().fSoundVolume));
  });
  hub->ON_MUSIC_VOLUME_CHANGE += engine::Event<float>::Handler::Lambda([&](float volume) {
    seen.push_back(engine::Format("music volume {0} stored {1}", volume, stored().fMusicVolume));
  });

  settings.SetEnableMusic(false);
  settings.SetEnableSound(false);
  settings.SetEnableVibrate(false);
  settings.SetSoundVolume(0.37f);
  settings.SetMusicVolume(0.5f);
  settings.SetEnableMusic(false);  // equal values are raised too
  settings.SetSoundVolume(0.37f);

  // In each line the stored value already equals the announced one, so settings store before
  // raising, the reverse of coins and boosters. Seven calls give seven lines, the two repeats
  // included.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"music False stored False", "sound False stored False",
                                      "vibrate False stored False", "sound volume 0.37 stored 0.37",
                                      "music volume 0.5 stored 0.5", "music False stored False",
                                      "sound volume 0.37 stored 0.37"}));
}

TEST_F(PlayerRecord, SetCurrentWorldAnnouncesTheRowsAndKeepsTheOldOneAsBefore) {
  UserLocalData& record = Install(MakeRecord(4, 1));
  // World 3 is unlocked first because choosing a locked world logs an error, which would break the
  // exact log comparison below.
  record.UnlockWorld(3);
  WorldDataDynamic* first = record.GetWorldData(1);
  WorldDataDynamic* third = record.GetWorldData(3);
  std::vector<std::pair<WorldDataDynamic*, WorldDataDynamic*>> raised;
  // Starts as true so that the later check for false also fails if the handler never runs.
  bool newRowFlaggedWhileRaising = true;
  hub->OnWorldDataCurrentChange +=
      engine::Event<WorldDataDynamic*, WorldDataDynamic*>::Handler::Lambda(
          [&](WorldDataDynamic* from, WorldDataDynamic* to) {
            // During the event the new row is not yet flagged and the record still returns the old
            // row as current, so a listener sees the state before the switch.
            raised.emplace_back(from, to);
            newRowFlaggedWhileRaising = to->bIsCurrentWorld;
            EXPECT_EQ(UserLocalData::Instance()->WorldDynamicDataCurrent(),
                      from);  // raised before storing
          });

  record.SetCurrentWorld(3);
  record.SetCurrentWorld(3);  // the same row: nothing

  // The second call with world 3 must add nothing. The size is asserted before raised[0] is read.
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], std::make_pair(first, third));
  EXPECT_FALSE(newRowFlaggedWhileRaising);
  EXPECT_EQ(record.WorldDynamicDataCurrent(), third);
  EXPECT_EQ(record.WorldDynamicDataBefore(), first);
  // Exactly one row may carry the flag, so the old row must have lost it when the new one gained
  // it.
  for (const WorldDataDynamic& row : record.listWorldData)
    EXPECT_EQ(row.bIsCurrentWorld, &row == third);
  // One change writes two lines, first for the new current world and then for the one before.
  // Neither unlocking world 3 nor selecting it again logs anything.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"UserLocalData -> World Dynamic Data -> set : 3",
                                      "UserLocalData -> World Dynamic Data Before -> set : 1"}));

  // Going back is a normal switch: world 1 becomes current and world 3 becomes the one before, so
  // the two rows trade places.
  record.SetCurrentWorldToPreviousWorld();
  EXPECT_EQ(record.WorldDynamicDataCurrent(), first);
  EXPECT_EQ(record.WorldDynamicDataBefore(), third);
}

TEST_F(PlayerRecord, ALockedWorldIsMadeCurrentWithAnError) {
  UserLocalData& record = Install(MakeRecord(4, 1));
  // World 4 was never unlocked. The error is only a report and the switch still goes through,
  // unlike a locked car, which is refused.
  record.SetCurrentWorld(4);
  EXPECT_EQ(
      log.Count(LogLevel::Error,
                "UserLocalData -> SetCurrentWorld : cant set a LOCKED WORLD to current world"),
      1);
  EXPECT_EQ(record.WorldDynamicDataCurrent()->iWorldId, 4);
  EXPECT_TRUE(record.GetWorldData(4)->bIsCurrentWorld);
  EXPECT_FALSE(record.GetWorldData(1)->bIsCurrentWorld);
}

TEST_F(PlayerRecord, UnlockNextWorldStopsAtTheLastWorld) {
  UserLocalData& record = Install(MakeRecord(3, 1));
  // World 1 is current, so world 2 opens and world 3 stays locked: one call moves one step.
  record.UnlockNextWorld();
  EXPECT_TRUE(record.GetWorldUnlockedState(2));
  EXPECT_FALSE(record.GetWorldUnlockedState(3));

  record.UnlockWorld(3);
  record.SetCurrentWorld(3);
  // The saved text serves as a snapshot of the record. From world 3 of 3 there is no id 4 to
  // unlock, so the text must come out identical.
  const std::string before = engine::ToJsonText(record);
  record.UnlockNextWorld();
  EXPECT_EQ(engine::ToJsonText(record), before);
}

TEST_F(PlayerRecord, ClearingALevelKeepsItsCompletion) {
  UserLocalData& record = Install(MakeRecord(2, 1));
  WorldDataDynamic& row = *record.GetWorldData(1);
  // Assigning through the reference fills the existing row in place, and that row is also the
  // record's current world, the one cleared below.
  row = WorldDataDynamic{.iWorldId = 1,
                         .bIsCurrentWorld = true,
                         .bUnlocked = true,
                         .bBeated = true,
                         .iCheckPointCurrent = 4,
                         .fProgressCurrent = 0.5f,
                         .fTimePlayed = 61.5f,
                         .iStarOwned = 3};
  record.ClearCurrentLevelData();
  // Checkpoint 4, progress 0.5 and time 61.5 fall back to zero, while the id, the flags and the 3
  // stars stay.
  EXPECT_EQ(row, (WorldDataDynamic{.iWorldId = 1,
                                   .bIsCurrentWorld = true,
                                   .bUnlocked = true,
                                   .bBeated = true,
                                   .iStarOwned = 3}));
}

// Adds a starting point for the tests of how the following world is chosen, which depends on the
// current world, the level and the number of worlds.
class NextWorld : public PlayerRecord {
 protected:
  // `worlds` unlocked worlds, current world `current`, at level `levelFake`.
  UserLocalData& Prepare(int worlds, int current, int levelFake) {
    UserLocalData& record = Install(MakeRecord(worlds, 1));
    // Unlocking comes before selecting, since MakeRecord opens world 1 alone and a locked choice
    // would log an error. The log is cleared last so the tests see just their own lines.
    for (int id = 1; id <= worlds; ++id) record.UnlockWorld(id);
    record.SetCurrentWorld(current);
    record.iLevelFake = levelFake;
    log.Clear();
    return record;
  }
};

TEST_F(NextWorld, BeforeLevelTwelveItIsTheNextId) {
  // Level 11 is the last one below the limit: world 5 is followed by 6, and neither the loop flag
  // nor the last draw is touched.
  UserLocalData& record = Prepare(12, 5, 11);
  record.SetCurrentWorldToNextWorld();
  EXPECT_EQ(record.WorldDynamicDataCurrent()->iWorldId, 6);
  EXPECT_FALSE(record.startRunLoopLevel);
  EXPECT_EQ(record.randomWorldIDCurrent, 0);
}

TEST_F(NextWorld, FromLevelTwelveItIsADrawThatSkipsTheLastWorldAndTheLastDraw) {
  UserLocalData& record = Prepare(12, 5, 12);
  // A fixed seed makes the 300 rounds below the same on each run.
  engine::Random::InitState(20240611);
  // The drawn world's progress is cleared before it becomes current.
  bool clearedWhenAnnounced = true;
  hub->OnWorldDataCurrentChange +=
      engine::Event<WorldDataDynamic*, WorldDataDynamic*>::Handler::Lambda(
          [&](WorldDataDynamic*, WorldDataDynamic* to) {
            // The flag is combined with its old value, so a single round with leftover progress
            // keeps it false to the end.
            clearedWhenAnnounced = clearedWhenAnnounced && to->iCheckPointCurrent == 0 &&
                                   to->fTimePlayed == 0 && to->fProgressCurrent == 0;
          });
  // Indexed directly by world id, so ids 0 to 12 need 13 slots.
  std::vector<int> seen(13, 0);
  int previous = record.randomWorldIDCurrent;
  for (int round = 0; round < 300; ++round) {
    // Progress is put back into the rows each round, because it is not known in advance which
    // world will be drawn and have to be cleared.
    for (WorldDataDynamic& row : record.listWorldData) {
      row.iCheckPointCurrent = 2;
      row.fTimePlayed = 9;
      row.fProgressCurrent = 0.25f;
    }
    record.SetCurrentWorldToNextWorld();
    const int id = record.WorldDynamicDataCurrent()->iWorldId;
    // With 12 worlds the draw covers 6 to 11. These bounds are asserted, which also keeps the
    // index into seen in range.
    ASSERT_GE(id, 6);
    ASSERT_LT(id, 12);
    // A world may not follow itself, and the id just drawn has to be remembered for the next
    // round's comparison.
    ASSERT_NE(id, previous);
    ASSERT_EQ(record.randomWorldIDCurrent, id);
    previous = id;
    ++seen[id];
  }
  EXPECT_TRUE(record.startRunLoopLevel);
  EXPECT_TRUE(clearedWhenAnnounced);
  // Over 300 rounds each of the six candidates must turn up, so a draw stuck on a few of them
  // fails.
  for (int id = 6; id < 12; ++id) EXPECT_GT(seen[id], 0) << id;
}

TEST_F(NextWorld, TheDrawGivesUpAfterAThousandRedraws) {
  // With seven worlds the draw can only give 6: equal to the last draw, 1 + 1000 draws, then kept.
  UserLocalData& record = Prepare(7, 1, 12);
  record.randomWorldIDCurrent = 6;
  engine::Random::InitState(7);
  EXPECT_EQ(record.GetRandomWorldID(), 6);
  // The redraws cannot be counted from outside, so the test takes the next random value as a mark
  // of how far the generator has advanced.
  const float after = engine::Random::value();

  engine::Random::InitState(7);
  // Starting from the same seed, 1001 draws from the same range must leave the generator at the
  // same point. The upper bound 7 is excluded, so each draw gives 6.
  for (int draw = 0; draw < 1001; ++draw) engine::Random::Range(6, 7);
  EXPECT_EQ(after, engine::Random::value());
}

TEST_F(NextWorld, PastTheLastWorldTheLoopStartsEarly) {
  struct Case {
    int worlds, current, lowest, highestExcluded;
  };
  // With few worlds the draw starts at the first; a single world can only give itself.
  for (const Case c : {Case{12, 12, 6, 12}, Case{4, 4, 1, 4}, Case{1, 1, 1, 2}}) {
    SCOPED_TRACE(c.worlds);
    // Level 3 is below twelve, but the current world is the last one, so no next id exists and the
    // draw takes over early.
    UserLocalData& record = Prepare(c.worlds, c.current, 3);
    record.SetCurrentWorldToNextWorld();
    ASSERT_NE(record.WorldDynamicDataCurrent(), nullptr);
    const int id = record.WorldDynamicDataCurrent()->iWorldId;
    // The accepted ids are 6 to 11 for twelve worlds, 1 to 3 for four, and 1 for a single world,
    // where leaving out the last world would leave nothing to draw.
    EXPECT_GE(id, c.lowest);
    EXPECT_LT(id, c.highestExcluded);
    EXPECT_TRUE(record.startRunLoopLevel);
    // An id without a row would log this text, so its absence shows the draw landed on an existing
    // world.
    EXPECT_EQ(log.CountContaining("no world with id"), 0);
  }
}

TEST_F(PlayerRecord, ALockedCarIsRefusedAndAnUnlockedOneAnnounced) {
  UserLocalData& record = Install(MakeRecord(1, 3));
  // Sets car 0 as the current car before the handlers are attached, so the later change has a row
  // to come from and this step is not recorded.
  record.set_ShopItemDataDynamicCurrent(record.listShopItemData.SharedAt(0));
  std::vector<std::pair<ShopItemDataDynamic*, ShopItemDataDynamic*>> changes;
  std::vector<ShopItemDataDynamic*> unlocks;
  hub->OnShopItemCurrentChange +=
      engine::Event<ShopItemDataDynamic*, ShopItemDataDynamic*>::Handler::Lambda(
          [&](ShopItemDataDynamic* from, ShopItemDataDynamic* to) {
            changes.emplace_back(from, to);
          });
  hub->OnShopItemUnlocked += engine::Event<ShopItemDataDynamic*>::Handler::Lambda(
      [&](ShopItemDataDynamic* row) { unlocks.push_back(row); });

  // Snapshot for the refused call: car 2 is still locked, so neither the saved text nor the
  // recorded changes may move.
  const std::string before = engine::ToJsonText(record);
  record.SetCurrentShopItem(2);
  EXPECT_EQ(
      log.Count(LogLevel::Error,
                "UserLocalData -> SetCurrentShopItem : cant set a LOCKED ITEM to current item"),
      1);
  EXPECT_EQ(engine::ToJsonText(record), before);
  EXPECT_TRUE(changes.empty());

  record.UnlockShopItem(2);
  record.UnlockShopItem(2);  // announced again
  ShopItemDataDynamic* second = record.GetShopItem(2);
  // Both announcements hand out the address of the list's own row, not of a copy.
  EXPECT_EQ(unlocks, (std::vector<ShopItemDataDynamic*>{second, second}));
  EXPECT_EQ(log.Count(LogLevel::Info, "UserLocalData -> UnlockShopItem 2"), 2);

  record.SetCurrentShopItem(2);
  // A single entry, from car 0 to car 2: the earlier refusal raised nothing.
  EXPECT_EQ(changes, (std::vector<std::pair<ShopItemDataDynamic*, ShopItemDataDynamic*>>{
                         {record.GetShopItem(0), second}}));
  EXPECT_EQ(record.ShopItemDataDynamicCurrent(), second);
  for (const ShopItemDataDynamic& row : record.listShopItemData)
    EXPECT_EQ(row.bIsCurrentUsing, &row == second);

  record.IncreateProgressShopItem(1, 60);
  record.IncreateProgressShopItem(1, 60);  // not bounded in the record
  record.IncreateAdsProgressShopItem(1, 1);
  // 60 + 60 is stored as 120, above the 100 that an owned car starts with, so a reader of
  // iProgress must not assume it ends at 100.
  EXPECT_EQ(record.GetShopItem(1)->iProgress, 120);
  EXPECT_EQ(record.GetShopItem(1)->iAdsProgress, 1);
}

TEST_F(PlayerRecord, UnknownIdsAreLoggedAndChangeNothing) {
  UserLocalData& record = Install(MakeRecord(2, 2));
  // Counts the world change and car unlock events together, as neither may occur in this test.
  int raised = 0;
  hub->OnWorldDataCurrentChange +=
      engine::Event<WorldDataDynamic*, WorldDataDynamic*>::Handler::Lambda(
          [&](WorldDataDynamic*, WorldDataDynamic*) { ++raised; });
  hub->OnShopItemUnlocked +=
      engine::Event<ShopItemDataDynamic*>::Handler::Lambda([&](ShopItemDataDynamic*) { ++raised; });
  const std::string before = engine::ToJsonText(record);

  // Each name is the one its method writes in its log line, and the loop builds the expected text
  // from it. Ids 1 and 2 for worlds and 0 and 1 for cars exist, so 9 matches nothing.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"SetCurrentWorld", [&] { record.SetCurrentWorld(9); }},
      {"ClearLevelData", [&] { record.ClearLevelData(9); }},
      {"SetCurrentShopItem", [&] { record.SetCurrentShopItem(9); }},
      {"UnlockShopItem", [&] { record.UnlockShopItem(9); }},
      {"IncreateProgressShopItem", [&] { record.IncreateProgressShopItem(9, 5); }},
      {"IncreateAdsProgressShopItem", [&] { record.IncreateAdsProgressShopItem(9, 5); }},
  };
  for (const auto& [name, call] : calls) {
    // Cleared before each call so that the count of 1 belongs to that call alone.
    log.Clear();
    call();
    EXPECT_EQ(log.CountContaining(std::string("UserLocalData -> ") + name + " : no "), 1) << name;
  }
  record.UnlockWorld(9);  // ignored quietly
  EXPECT_FALSE(record.GetWorldUnlockedState(9));
  EXPECT_EQ(record.GetShopItem(9), nullptr);
  // One comparison after the calls covers them together: a change made by any of them would show
  // in the saved text.
  EXPECT_EQ(engine::ToJsonText(record), before);
  EXPECT_EQ(raised, 0);
}

// A record edited by hand may hold ids and counters at the ends of int's range.
TEST_F(PlayerRecord, CountersAtTheEndsOfTheIntRangeStayThereWithAnError) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    int start;
    int increase;
    int expected;
    bool logged;
  };
  // Rows are method, start, increase, result and whether an error is logged. For example, kMax - 5
  // plus 100 would pass the limit by 95 and stops at kMax with an error, while kMax - 1 plus 1
  // lands exactly on kMax without one. Negative totals are allowed: 5 - 10 gives -5.
  const Case cases[] = {
      {"IncreateProgressShopItem", kMax, 1, kMax, true},
      {"IncreateProgressShopItem", kMax - 5, 100, kMax, true},
      {"IncreateProgressShopItem", kMin, -1, kMin, true},
      {"IncreateProgressShopItem", kMax - 1, 1, kMax, false},
      {"IncreateAdsProgressShopItem", kMax, kMax, kMax, true},
      {"IncreateAdsProgressShopItem", -5, kMin, kMin, true},
      {"IncreateAdsProgressShopItem", 5, -10, -5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.start) + " + " +
                 std::to_string(c.increase));
    UserLocalData& record = Install(MakeRecord(1, 2));
    ShopItemDataDynamic& car = *record.GetShopItem(1);
    // The name is made into a std::string because comparing two const char pointers would compare
    // addresses, not text. The result picks both the counter and the method.
    const bool ads = std::string(c.name) == "IncreateAdsProgressShopItem";
    (ads ? car.iAdsProgress : car.iProgress) = c.start;
    log.Clear();
    if (ads) {
      record.IncreateAdsProgressShopItem(1, c.increase);
    } else {
      record.IncreateProgressShopItem(1, c.increase);
    }
    EXPECT_EQ(ads ? car.iAdsProgress : car.iProgress, c.expected);
    // An increase that fits must log nothing under its method's name, so the count is checked for
    // 0 as well as for 1.
    EXPECT_EQ(log.CountContaining(std::string("UserLocalData -> ") + c.name + " : "),
              c.logged ? 1 : 0);
  }
}

TEST_F(PlayerRecord, NoWorldFollowsTheLargestId) {
  constexpr int kMax = std::numeric_limits<int>::max();
  UserLocalData record;
  // The current world has the largest int as its id, where adding 1 to find the next would
  // overflow, which is undefined for signed integers.
  record.listWorldData.push_back(
      WorldDataDynamic{.iWorldId = kMax, .bIsCurrentWorld = true, .bUnlocked = true});
  // Three more worlds give the draw something to choose from, with 8 as the last row's id.
  for (int id = 6; id <= 8; ++id) record.listWorldData.push_back(WorldDataDynamic{.iWorldId = id});
  record.worldDynamicDataCurrentValue = record.listWorldData.SharedAt(0);
  UserLocalData& installed = Install(std::move(record));
  const std::string before = engine::ToJsonText(installed);
  log.Clear();

  installed.UnlockNextWorld();
  // Nothing follows the largest id, so the call logs the reason and leaves the record as it was.
  EXPECT_EQ(engine::ToJsonText(installed), before);
  EXPECT_EQ(
      log.CountContaining("UserLocalData -> UnlockNextWorld : no world id follows 2147483647"), 1);

  // The next world is then drawn, as past the last world.
  installed.SetCurrentWorldToNextWorld();
  EXPECT_TRUE(installed.startRunLoopLevel);
  const int next = installed.WorldDynamicDataCurrent()->iWorldId;
  // 8 belongs to the last world, which the draw leaves out, so 6 and 7 remain.
  EXPECT_TRUE(next == 6 || next == 7) << next;
}

TEST_F(PlayerRecord, RowsStayPutAndOutliveARebuiltList) {
  UserLocalData& record = Install(UserLocalData());
  record.AutoGennerateSceneData(3);
  // The address of row 1 is kept to compare against after the list grows and again after it is
  // rebuilt.
  WorldDataDynamic* oldFirst = record.WorldDynamicDataCurrent();
  for (int id = 4; id <= 200; ++id)
    record.listWorldData.push_back(WorldDataDynamic{.iWorldId = id});
  // After 197 more rows the first one must still be at the same address. The record and its
  // listeners hold pointers to rows, and moving them on growth would leave those pointers
  // dangling.
  EXPECT_EQ(&record.listWorldData[0], oldFirst);

  // A listener may keep the rows it was handed; rebuilding the list must not pull them away.
  int oldIdSeen = -1;
  hub->OnWorldDataCurrentChange +=
      engine::Event<WorldDataDynamic*, WorldDataDynamic*>::Handler::Lambda(
          [&](WorldDataDynamic* from, WorldDataDynamic*) { oldIdSeen = from->iWorldId; });
  record.AutoGennerateSceneData(5);
  EXPECT_EQ(oldIdSeen, 1);
  // The rebuilt list no longer holds the old first row, yet it stays alive and readable as the
  // world before, still with id 1.
  EXPECT_EQ(record.WorldDynamicDataBefore(), oldFirst);
  EXPECT_EQ(record.WorldDynamicDataBefore()->iWorldId, 1);
  EXPECT_EQ(record.listWorldData.size(), 5u);
  // Both lists start with a world of id 1, so the address is compared to show that the current
  // world is the new row.
  EXPECT_EQ(record.WorldDynamicDataCurrent(), &record.listWorldData[0]);
}

TEST_F(PlayerRecord, GeneratedRowsHaveTheFirstRunShape) {
  UserLocalData& record = Install(UserLocalData());
  // Generating also selects: world 1 and car 0 come out unlocked and current, car 0 with progress
  // 100, and the other rows are locked and at zero.
  record.AutoGennerateSceneData(3);
  record.AutoGennerateShopItemData(3);
  EXPECT_EQ(
      engine::ToJsonText(record.listWorldData),
      R"([{"iWorldId":1,"bIsCurrentWorld":true,"bUnlocked":true,"bBeated":false,"iCheckPointCurrent":0,)"
      R"("fProgressCurrent":0.0,"fTimePlayed":0.0,"iStarOwned":0},)"
      R"({"iWorldId":2,"bIsCurrentWorld":false,"bUnlocked":false,"bBeated":false,"iCheckPointCurrent":0,)"
      R"("fProgressCurrent":0.0,"fTimePlayed":0.0,"iStarOwned":0},)"
      R"({"iWorldId":3,"bIsCurrentWorld":false,"bUnlocked":false,"bBeated":false,"iCheckPointCurrent":0,)"
      R"("fProgressCurrent":0.0,"fTimePlayed":0.0,"iStarOwned":0}])");
  EXPECT_EQ(
      engine::ToJsonText(record.listShopItemData),
      R"([{"iShopItemId":0,"bUnlocked":true,"bIsCurrentUsing":true,"iProgress":100,"iAdsProgress":0},)"
      R"({"iShopItemId":1,"bUnlocked":false,"bIsCurrentUsing":false,"iProgress":0,"iAdsProgress":0},)"
      R"({"iShopItemId":2,"bUnlocked":false,"bIsCurrentUsing":false,"iProgress":0,"iAdsProgress":0}])");
  // Addresses are compared because the current rows must be the list's own rows, not equal copies
  // that would drift apart on the next change.
  EXPECT_EQ(record.WorldDynamicDataCurrent(), &record.listWorldData[0]);
  EXPECT_EQ(record.ShopItemDataDynamicCurrent(), &record.listShopItemData[0]);
}

TEST_F(PlayerRecord, ACopyOwnsItsRowsAndPointsIntoItsOwnLists) {
  UserLocalData original = MakeRecord(3, 2);
  // The world before is an object of its own here, outside the list, so copying has to handle a
  // row that no list position can stand for.
  original.worldDynamicDataBeforeValue =
      std::make_shared<WorldDataDynamic>(WorldDataDynamic{.iWorldId = 2});
  original.set_ShopItemDataDynamicCurrent(original.listShopItemData.SharedAt(1));

  UserLocalData copy = original;
  EXPECT_EQ(engine::ToJsonText(copy), engine::ToJsonText(original));
  // The copy's current rows must be found again in the copy's own lists. Pointing at the
  // original's rows would give the same saved text but let changes cross between the two records.
  EXPECT_EQ(copy.WorldDynamicDataCurrent(), &copy.listWorldData[0]);
  EXPECT_EQ(copy.ShopItemDataDynamicCurrent(), &copy.listShopItemData[1]);
  ASSERT_NE(copy.WorldDynamicDataBefore(), nullptr);
  // The row outside the list is duplicated too, so the two records do not share it.
  EXPECT_NE(copy.WorldDynamicDataBefore(), original.WorldDynamicDataBefore());

  // Writing through the copy must leave the original at 0 stars, both in the list and in the world
  // before.
  copy.listWorldData[0].iStarOwned = 3;
  copy.WorldDynamicDataBefore()->iStarOwned = 2;
  EXPECT_EQ(original.listWorldData[0].iStarOwned, 0);
  EXPECT_EQ(original.WorldDynamicDataBefore()->iStarOwned, 0);
}

}  // namespace

// A record set up before the game scene starts (the `kart` program's chosen car and world) has
// no game manager to tell: its setters store and create none.
class RecordWithoutGame : public kart::testing::EngineTest {};

TEST_F(RecordWithoutGame, SettersStoreAndCreateNoGameManager) {
  // The record is a plain local and is not installed, so the setters have to work on the object
  // itself, with neither an instance nor a manager set up by this test.
  UserLocalData record = MakeRecord(3, 2);
  // Unlocking comes first, since selecting a locked car would be refused and the check for car 1
  // would fail.
  record.UnlockShopItem(1);
  record.SetCurrentShopItem(1);
  record.UnlockWorld(3);
  record.SetCurrentWorld(3);
  record.set_PlayerCurrentCoin(50);
  record.set_BoosterSkipAmount(4);
  // Checked after the setters have run: had one of them created the manager in order to raise its
  // event, it would be found here.
  EXPECT_EQ(GM::IfAlive(), nullptr);
  // The log is searched as well, so a setter that merely asks for the missing manager and gets
  // this message is caught too.
  EXPECT_EQ(log.CountContaining("Singleton doesnt exist"), 0);
  EXPECT_EQ(record.ShopItemDataDynamicCurrent()->iShopItemId, 1);
  EXPECT_EQ(record.WorldDynamicDataCurrent()->iWorldId, 3);
  EXPECT_EQ(record.PlayerCurrentCoin(), 50);
  EXPECT_EQ(record.BoosterSkipAmount(), 4);
}
