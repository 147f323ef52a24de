// The shipped first-run record and car catalogue fit together and give the game what it needs.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "game/data/LocalDataLoader.h"
#include "game/data/ShopItemStaticData.h"
#include "game/data/UserLocalData.h"
#include "tests/support/EngineTest.h"

namespace {

using Data::UserLocalData;

// Both tests need just the base fixture's log capture, so no game manager is created and the
// shipped data is read without one.
class SampleRecordData : public kart::testing::EngineTest {};

TEST_F(SampleRecordData, TheFirstRunRecordStartsAtWorldOneWithCarZero) {
  auto record = engine::Resources::Load<UserLocalData>(LocalDataLoader::FirstRunRecordResource);
  // The message after << is evaluated only when the check fails, and then the log holds at least
  // one line, so front() has something to return.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_EQ(record->FindDefect(), "");

  ASSERT_GE(record->listWorldData.size(), 12u);
  int id = 1;
  // World ids must run 1, 2, 3 in list order, with the first row alone unlocked and current.
  for (const Data::WorldDataDynamic& world : record->listWorldData) {
    EXPECT_EQ(world.iWorldId, id);
    EXPECT_EQ(world.bUnlocked, id == 1) << id;
    EXPECT_EQ(world.bIsCurrentWorld, id == 1) << id;
    ++id;
  }
  ASSERT_NE(record->WorldDynamicDataCurrent(), nullptr);
  // This compares contents, not addresses: the current row and the first list row must hold equal
  // values.
  EXPECT_EQ(*record->WorldDynamicDataCurrent(), record->listWorldData[0]);

  auto catalogue = ShopItemStaticData::LoadCatalogue();
  // The sizes are asserted, not just expected, because the loop below indexes both lists with the
  // same i. Car ids start at 0, unlike world ids, and equal the row's position.
  ASSERT_EQ(record->listShopItemData.size(), catalogue->size());
  for (std::size_t i = 0; i < catalogue->size(); ++i) {
    const Data::ShopItemDataDynamic& car = record->listShopItemData[i];
    EXPECT_EQ(car.iShopItemId, static_cast<int>(i));
    EXPECT_EQ((*catalogue)[i].iShopItemId, static_cast<int>(i));
    EXPECT_EQ(car.bUnlocked, i == 0) << i;
    EXPECT_EQ(car.bIsCurrentUsing, i == 0) << i;
  }
  EXPECT_EQ(record->listShopItemData[0].iProgress, 100);
  ASSERT_NE(record->ShopItemDataDynamicCurrent(), nullptr);
  EXPECT_EQ(*record->ShopItemDataDynamicCurrent(), record->listShopItemData[0]);

  EXPECT_TRUE(record->SettingData.IsEnableMusic());
  EXPECT_TRUE(record->SettingData.IsEnableSound());
  EXPECT_TRUE(record->SettingData.IsEnableVibrate());
}

TEST_F(SampleRecordData, TheCatalogueOffersEveryWayOfObtainingACar) {
  auto catalogue = ShopItemStaticData::LoadCatalogue();
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  std::set<ECostType> costs;
  for (const ShopItemStaticData& car : *catalogue) {
    SCOPED_TRACE(car.iShopItemId);
    EXPECT_FALSE(car.arrCostType.empty());
    costs.insert(car.arrCostType.begin(), car.arrCostType.end());
    for (int stat : {car.iMaxSpeed, car.iAcceleration, car.iHandeAbility, car.iNOSMaxSpeedBonus,
                     car.iNOSDurationConsuming, car.iNOSDurationCharging}) {
      EXPECT_GE(stat, 1);
      EXPECT_LE(stat, 75);
    }
    // The price is shown exactly when it is above zero, so a car with iCost 0 must hide it.
    EXPECT_EQ(car._bIsShow_iCost(), car.iCost > 0);
    EXPECT_FALSE(car.objPrefab.empty());
    EXPECT_FALSE(car.objModelPrefab.empty());
  }
  // Comparing whole sets fails on a missing way of paying and also on one that is not listed here.
  // A car may contribute several.
  EXPECT_EQ(costs, (std::set<ECostType>{ECostType::Free, ECostType::Money, ECostType::Ads,
                                        ECostType::Progress, ECostType::Event}));
}

}  // namespace
