// The shipped sample content loads cleanly.

#include <gtest/gtest.h>

#include "sdk/Brix_Data.h"
#include "tests/support/EngineTest.h"

namespace {

// Loads the SDK asset once and checks that it logs nothing, then checks its ad units and remote
// defaults.
class SampleContent : public kart::testing::EngineTest {};

TEST_F(SampleContent, SdkConfigurationListsAPlaceholderUnitPerFormatAndTheRemoteDefaults) {
  auto data = Brix::Brix_Data::Load();
  // The message is built only when the check fails, so front() is never called on an empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  for (const auto& [type, units] : data->adUnits) {
    ASSERT_FALSE(units.AdUnitDatas.empty()) << engine::EnumName(type);
    EXPECT_EQ(units.AdUnitDatas.front().network, Brix::AD_NETWORK::Base);
  }
  EXPECT_EQ(data->adUnits.Count(), 6u);
  EXPECT_EQ(data->FirebaseRemoteDatas.Count(), 29u);
  // Only the presence of these keys is checked, not their values.
  for (const char* key : {"inter_player_dead", "first_time_delay", "open_ad_capping_time",
                          "level_show_rate", "offline_play_on_off"}) {
    EXPECT_TRUE(data->FirebaseRemoteDatas.ContainsKey(key)) << key;
  }
}

}  // namespace
