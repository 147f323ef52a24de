// The SDK configuration asset: unit lists, ids and networks, loading and its failures.

#include "sdk/Brix_Data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Format.h"
#include "engine/core/Resources.h"
#include "sdk/CONSTANT.h"
#include "tests/support/EngineTest.h"

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using Brix::Brix_Data;

// Checks the configuration asset: how units are found by position, id and network, what a new
// asset contains, and how it is stored and read back. The tests without a fixture work on assets
// and maps in memory. The file tests point the resource root at a temporary folder, write the
// stored text there and load it through the shared loader, which keeps the asset it has loaded
// until it is told to unload.
Brix_Data TwoInterstitials() {
  Brix_Data data;
  data.adUnits[AD_TYPE::Inter].AdUnitDatas = {{AD_NETWORK::Max, "m1"}, {AD_NETWORK::Admob, "a1"}};
  return data;
}

TEST(BrixData, UnitIdsAndNetworksByPosition) {
  Brix_Data data = TwoInterstitials();
  EXPECT_EQ(data.getAdUnitIds(AD_TYPE::Inter), (std::vector<std::string>{"m1", "a1"}));
  EXPECT_EQ(data.getAdUnitIds(AD_TYPE::Inter, AD_NETWORK::Admob), (std::vector<std::string>{"a1"}));
  EXPECT_EQ(data.getAdNetOfID(AD_TYPE::Inter, 1), AD_NETWORK::Admob);
  EXPECT_EQ(data.getAdNetOfID(AD_TYPE::Inter, std::string("m1")), AD_NETWORK::Max);
  // An id found in no unit gives Base, whereas a position outside the list throws, as the next
  // lines show.
  EXPECT_EQ(data.getAdNetOfID(AD_TYPE::Inter, std::string("nope")), AD_NETWORK::Base);
  EXPECT_THROW(data.getAdNetOfID(AD_TYPE::Inter, 2), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(data.getAdNetOfID(AD_TYPE::Inter, -1), engine::ArgumentOutOfRangeException);
}

TEST(BrixData, AFormatWithoutAnEntryReadsEmptyAndGetsOne) {
  Brix_Data data;
  // A new asset has an entry for each format, so the missing one has to be made by hand.
  data.adUnits.Remove(AD_TYPE::Native);
  EXPECT_EQ(data.getAdNetOfID(AD_TYPE::Native, 0), AD_NETWORK::Base);
  EXPECT_TRUE(data.getAdUnitIds(AD_TYPE::Native).empty());
  // The reads above added the entry, so asking about a format changes the map.
  EXPECT_TRUE(data.adUnits.ContainsKey(AD_TYPE::Native));
}

TEST(BrixData, ANewAssetHasItsConstructorDefaults) {
  Brix_Data data;
  ASSERT_EQ(data.adUnits.Count(), 6u);
  // Six entries whose values count up from 0 prove that each format from 0 to 5 is there once and
  // in order.
  int expected = 0;
  for (const auto& [type, units] : data.adUnits) {
    EXPECT_EQ(static_cast<int>(type), expected++);
    EXPECT_TRUE(units.AdUnitDatas.empty());
  }
  EXPECT_EQ(data.BannerPosition, Brix::BannerPosition::CenterLeft);
  EXPECT_EQ(data.MrecsPosition, Brix::BannerPosition::CenterLeft);
  EXPECT_FALSE(data.IsMediationDebugger || data.BannerDefaultShow || data.MrecsDefaultShow ||
               data.CHEAT_BUILD);
  EXPECT_EQ(data.MEDIATION_NETWORK, AD_NETWORK::Base);
  EXPECT_TRUE(data.AppFlyer_DevKey.empty() && data.Report.empty());
}

TEST(BrixData, NamesOfFormatsAndNetworksAreBinding) {
  EXPECT_EQ(engine::EnumName(AD_TYPE::MRecs), "MRecs");
  EXPECT_EQ(engine::EnumName(AD_NETWORK::IronSource), "IronSource");
  // Module classes are looked up by this name, built from the enumerators' own names. Renaming one
  // would break the lookup without a compile error.
  EXPECT_EQ(engine::Format(Brix::CONSTANT::AdUnitClassName, AD_TYPE::Inter, AD_NETWORK::Admob),
            "Brix.AdUnitModuleInter_Admob");
}

TEST(BrixData, MapAddAndLookupFailures) {
  Brix::DictRemoteData map;
  map.Add("a", "1");
  EXPECT_THROW(map.Add("a", "2"), engine::ArgumentException);
  // Looking up a missing key throws and does not insert an empty value.
  EXPECT_THROW(map["missing"], engine::KeyNotFoundException);
  // The refused second Add left the first value in place.
  EXPECT_EQ(map["a"], "1");
}

TEST(BrixData, ALargeStoredMapLoadsInOrderAndARepeatedKeyIsStillRefused) {
  // Comparing each new key with all earlier ones would take about 200 million comparisons at this
  // size.
  constexpr int kEntries = 20000;
  Brix::DictRemoteData map;
  for (int i = 0; i < kEntries; ++i) map.Add("key" + std::to_string(i), std::to_string(i));
  const std::string text = engine::ToJsonText(map);
  Brix::DictRemoteData read;
  ASSERT_TRUE(engine::FromJsonText(text, read));
  ASSERT_EQ(read.Count(), static_cast<size_t>(kEntries));
  EXPECT_EQ((*read.begin()).first, "key0");
  EXPECT_EQ(read["key19999"], "19999");

  engine::Json json = *engine::ParseJson(text);
  // Keys and values are stored as two parallel lists. Both grow by one, so their lengths still
  // match and the repeated key is the only thing wrong.
  json["keys"].push_back("key7");
  json["values"].push_back("again");
  std::string error;
  EXPECT_FALSE(engine::FromJsonText(json.dump(), read, &error));
  EXPECT_NE(error.find("An item with the same key has already been added. Key: key7"),
            std::string::npos)
      << error;
  // Keys of an enum are checked alike.
  Brix::DictionAdUnit units;
  // The third key repeats the first, and the message gives the enumerator's name instead of the
  // number 2. The error text left from the read above names key7, so it cannot satisfy the next
  // check.
  EXPECT_FALSE(engine::FromJsonText(R"({"keys":[2,0,2],"values":[{},{},{}]})", units, &error));
  EXPECT_NE(error.find("Key: Inter"), std::string::npos) << error;
}

class BrixDataFile : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id and the test name keep the folders of tests running at the same time apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("brix-data-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    // The root outlasts a single test, so the old one is kept here and put back in TearDown.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(folder_.string());
  }
  void TearDown() override {
    engine::Resources::SetRoot(previousRoot_);
    std::filesystem::remove_all(folder_);
    EngineTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything loads it.
  void Write(const std::string& text) { std::ofstream(folder_ / "Brix_Data.json") << text; }

  std::filesystem::path folder_;
  std::string previousRoot_;
};

TEST_F(BrixDataFile, RoundTripsThroughItsStoredForm) {
  Brix_Data data = TwoInterstitials();
  data.FirebaseRemoteDatas.Add("inter_player_dead", "true");
  data.CHEAT_BUILD = true;
  Write(engine::ToJsonText(data));
  auto loaded = Brix_Data::Load();
  EXPECT_EQ(loaded->getAdUnitIds(AD_TYPE::Inter), (std::vector<std::string>{"m1", "a1"}));
  EXPECT_EQ(loaded->FirebaseRemoteDatas["inter_player_dead"], "true");
  EXPECT_TRUE(loaded->CHEAT_BUILD);
  // The same pointer, not an equal copy: a change made through one holder is seen by the others.
  EXPECT_EQ(Brix_Data::Load(), loaded);  // one shared asset
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BrixDataFile, MalformedOrMissingFilesAreLoggedAndDefaultsUsed) {
  struct Case {
    const char* text;
  };
  // Broken JSON, two keys without values, text where a flag belongs, and no file at all.
  for (const Case& c : {Case{"{ not json"}, Case{R"({"adUnits": {"keys": [0, 1], "values": []}})"},
                        Case{R"({"CHEAT_BUILD": "yes"})"}, Case{nullptr}}) {
    // Without this, later passes would get the asset of the first one and never read their own
    // text.
    engine::Resources::UnloadAll();
    std::filesystem::remove(folder_ / "Brix_Data.json");
    if (c.text) Write(c.text);
    log.Clear();
    auto loaded = Brix_Data::Load();
    // The whole default asset is expected, with nothing kept from a file that failed partway: the
    // second text names two formats, yet six are here.
    EXPECT_EQ(loaded->adUnits.Count(), 6u) << (c.text ? c.text : "missing");
    EXPECT_FALSE(loaded->CHEAT_BUILD);
    // One line for each failed load, and it names the file.
    EXPECT_EQ(log.CountContaining("Brix_Data.json"), 1) << (c.text ? c.text : "missing");
  }
}

}  // namespace
