// The car catalogue part: the cars earned by progress and the next one still locked.

#include "game/data/GM_ShopItem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

using Data::UserLocalData;

// Sets just the id and the cost types, the two members these tests depend on; the rest keep their
// defaults.
ShopItemStaticData Car(int id, std::vector<ECostType> costs) {
  ShopItemStaticData car;
  car.iShopItemId = id;
  car.arrCostType = std::move(costs);
  return car;
}

// Provides a hub, an installed player record and a way to create the part from a chosen catalogue.
// The record is installed before the part exists, because finding the next locked car needs the
// unlock states.
class CarCatalogue : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub = kart::testing::CreateGameManager()->actions.Get();
    UserLocalData record;
    // Makes rows for six cars, ids 0 to 5, which covers the largest catalogue used below.
    record.AutoGennerateShopItemData(6);
    UserLocalData::SetInstance(std::make_unique<UserLocalData>(std::move(record)));
  }
  void TearDown() override {
    // The record is shared static state, so it is dropped here to keep one test's unlocks out of
    // the next.
    UserLocalData::SetInstance(nullptr);
    EngineTest::TearDown();
  }

  GM_ShopItem* CreatePart(std::vector<ShopItemStaticData> cars) {
    // The part hands out pointers into this catalogue rather than copies, so the shared, constant
    // storage has to live as long as they are used.
    auto catalogue = std::make_shared<const ShopItemStaticData::Catalogue>(std::move(cars));
    GM_ShopItem* part = engine::GameObject::Create("ShopItem")
                            ->AddComponent<GM_ShopItem>([&](GM_ShopItem& shopItem) {
                              shopItem._arrShopItemStaticData = catalogue;
                            });
    engine::Runner::Step();  // first activation
    return part;
  }

  static std::vector<int> Ids(const std::vector<const ShopItemStaticData*>& cars) {
    std::vector<int> ids;
    for (const ShopItemStaticData* car : cars) ids.push_back(car->iShopItemId);
    return ids;
  }

  GM_Action* hub = nullptr;
};

TEST_F(CarCatalogue, TheNextProgressCarMovesOnAsCarsAreUnlocked) {
  GM_ShopItem* part =
      CreatePart({Car(0, {ECostType::Free}), Car(1, {ECostType::Money, ECostType::Progress}),
                  Car(2, {ECostType::Ads}), Car(3, {ECostType::Progress}),
                  Car(4, {ECostType::Event}), Car(5, {ECostType::Progress})});
  // One Progress entry among a car's cost types is enough: car 1 counts although it also costs
  // money.
  EXPECT_EQ(Ids(part->listShopItemUnlockByProgress()), (std::vector<int>{1, 3, 5}));
  ASSERT_NE(part->shopItemProgressCurrent, nullptr);
  EXPECT_EQ(part->shopItemProgressCurrent, &part->arrShopItemStaticData()[1]);

  UserLocalData& record = *UserLocalData::Instance();
  record.UnlockShopItem(3);  // out of order: car 1 is still next
  EXPECT_EQ(part->shopItemProgressCurrent->iShopItemId, 1);
  record.UnlockShopItem(1);
  // Car 3 was unlocked earlier, so the search passes over it and goes from 1 to 5. When 5 is
  // unlocked too, no progress car is left and the pointer becomes null.
  EXPECT_EQ(part->shopItemProgressCurrent->iShopItemId, 5);
  record.UnlockShopItem(5);
  EXPECT_EQ(part->shopItemProgressCurrent, nullptr);
}

TEST_F(CarCatalogue, UnlockAllCarUnlocksEveryCarInOrder) {
  GM_ShopItem* part = CreatePart(
      {Car(0, {ECostType::Free}), Car(1, {ECostType::Progress}), Car(2, {ECostType::Money})});
  std::vector<int> unlocked;
  // Records each id as the event arrives, so the check below covers the order and the number of
  // raises, not just the final state.
  hub->OnShopItemUnlocked += engine::Event<Data::ShopItemDataDynamic*>::Handler::Lambda(
      [&](Data::ShopItemDataDynamic* row) { unlocked.push_back(row->iShopItemId); });
  part->UnlockAllCar();
  EXPECT_EQ(unlocked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(part->shopItemProgressCurrent, nullptr);
  // Car 3 has a row in the record but is not in this three-car catalogue. It stays locked, so
  // "all" means the cars of the catalogue.
  EXPECT_FALSE(UserLocalData::Instance()->GetShopItemUnlockedState(3));
}

TEST_F(CarCatalogue, ADestroyedPartLeavesTheHub) {
  GM_ShopItem* part = CreatePart({Car(0, {ECostType::Progress})});
  // The part itself is the single subscriber, so the count must fall to zero when it is destroyed.
  EXPECT_EQ(hub->OnShopItemUnlocked.Count(), 1u);
  engine::DestroyImmediate(part);
  EXPECT_EQ(hub->OnShopItemUnlocked.Count(), 0u);

  // Torn down after the manager: nothing to leave, nothing made.
  GM_ShopItem* late = CreatePart({Car(0, {ECostType::Progress})});
  engine::DestroyImmediate(GM::Instant()->gameObject());
  log.Clear();
  engine::DestroyImmediate(late);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(CarCatalogue, WithoutAnAuthoredCatalogueTheSampleOneIsUsed) {
  // No catalogue is assigned in a callback here, so the part has to fetch one itself during
  // activation.
  GM_ShopItem* part = engine::GameObject::Create("ShopItem")->AddComponent<GM_ShopItem>();
  engine::Runner::Step();
  EXPECT_EQ(part->arrShopItemStaticData().size(), ShopItemStaticData::LoadCatalogue()->size());
  EXPECT_FALSE(part->listShopItemUnlockByProgress().empty());
  // Needs a sample catalogue with a progress car that the record of this fixture still has locked.
  EXPECT_NE(part->shopItemProgressCurrent, nullptr);
}

}  // namespace
