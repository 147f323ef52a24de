// The garage screen of the sample garage scene on the virtual clock: a car bought with exactly
// enough coins, a car unlocked by rewarded ads of the placeholder network, leaving after a
// completed level or from the running game, previewing a locked car, switching and scrolling,
// and Back pressed before the cards are built.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GM_ShopItem.h"
#include "game/flow/AudioSourceController.h"
#include "game/flow/GM_Car.h"
#include "game/flow/GM_Garage.h"
#include "game/flow/GM_Sound.h"
#include "game/ui/UI_Garage.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/ads/PlaceholderRewardedAd.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using engine::Runner;
using Gameplay::Elements::Gate::EWorldState;
using Gameplay::Elements::Gate::WorldManager;

// Cars of the sample catalogue.
constexpr int kStarterCar = 0;
constexpr int kMoneyCar = 1;   // 500 coins
constexpr int kAdsCar = 2;     // 3 watched ads
constexpr int kLockedCar = 4;  // 1500 coins

class Garage : public kart::testing::FlowSceneTest {
 protected:
  void SetUp() override {
    FlowSceneTest::SetUp();
    Remote("inter_garage_close", "false");
    LoadWorld();
    if (HasFatalFailure()) return;
    Runner::RunFor(1.0f, kFrame);
    TakeOpened();
    garage = gm->ui->GetUI<UI_Garage>();
    ASSERT_NE(garage, nullptr);
  }

  // Opens the garage and waits for its cards.
  void Enter() {
    gm->ui->OpenUI<UI_Garage>();
    const size_t cars = gm->shopItem->arrShopItemStaticData().size();
    ASSERT_TRUE(
        Runner::RunUntil([&] { return garage->listCarCardSorted().size() == cars; }, 5.0f, kFrame));
    Runner::Step(kFrame);
  }
  UIElement_CarCard* Card(int id) const {
    for (const auto& card : garage->listCarCardSorted()) {
      if (card->shopItemStaticData()->iShopItemId == id) return card.Get();
    }
    ADD_FAILURE() << "no card of car " << id;
    return nullptr;
  }
  void Preview(int id) {
    Card(id)->btn()->OnPointerClick();
    ASSERT_EQ(garage->_iPreviewShopItemID(), id);
  }
  bool Showing() const { return garage->gameObject()->activeSelf(); }
  static bool Shown(const engine::Component* piece) {
    return piece && piece->gameObject()->activeInHierarchy();
  }
  static bool Shown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
  }
  static int CurrentCar() { return Record().ShopItemDataDynamicCurrent()->iShopItemId; }
  int DrivenCar() const {
    const CarReferent* car = gm->cars->carReferentCurrent();
    return car ? car->shopItemStaticData.iShopItemId : -1;
  }

  // Presses the button that shows a rewarded ad, and watches it to the reward.
  static void WatchAdBehind(engine::Button* button) {
    Brix::AdUnitmoduleReward_Base* ad = kart::testing::PlaceholderRewardedAd(kFrame);
    ASSERT_NE(ad, nullptr);
    button->OnPointerClick();
    ASSERT_TRUE(kart::testing::AdOnScreen(ad));
    kart::testing::EndAd(ad, true);
    Runner::Step(kFrame);
  }

  UI_Garage* garage = nullptr;
};

TEST_F(Garage, SellsAMoneyCarForExactlyItsPriceAndBackMakesItTheCurrentCar) {
  Enter();
  ASSERT_EQ(DrivenCar(), kStarterCar);
  Record().set_PlayerCurrentCoin(499);
  Preview(kMoneyCar);
  EXPECT_TRUE(Shown(garage->_objCost.Get()));
  EXPECT_TRUE(Shown(garage->_objMoneyIcon.Get()));
  EXPECT_FALSE(Shown(garage->_objAdsIcon.Get()));
  EXPECT_EQ(garage->_tmpCost->text, "500");
  EXPECT_TRUE(Shown(garage->_btnBuy.Get()));
  EXPECT_FALSE(Shown(garage->_btnAdsToBuy.Get()));
  EXPECT_FALSE(garage->_btnBuy->interactable);
  EXPECT_TRUE(Shown(Card(kMoneyCar)->_objLocker.Get()));
  // Short of the price the buy is refused; one coin more makes the button interactable.
  garage->OnClickBuy();
  EXPECT_FALSE(Record().GetShopItemUnlockedState(kMoneyCar));
  Record().set_PlayerCurrentCoin(500);
  EXPECT_TRUE(garage->_btnBuy->interactable);

  garage->_btnBuy->OnPointerClick();
  analytics->JoinWorkers();
  Runner::Step(kFrame);
  // The event names the card's place in the row (here the same as the car's id).
  const auto sent = analytics->analytics().EventsNamed(UI_Garage::kBuyEvent);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_NE(sent.front().Find(UI_Garage::kBuyCarParameter), nullptr);
  EXPECT_EQ(sent.front().Find(UI_Garage::kBuyCarParameter)->ToText(), "car_id=1");
  EXPECT_EQ(Record().PlayerCurrentCoin(), 0);
  EXPECT_TRUE(Record().GetShopItemUnlockedState(kMoneyCar));
  EXPECT_FALSE(Shown(garage->_objCost.Get()));
  EXPECT_FALSE(Shown(garage->_btnBuy.Get()));
  EXPECT_FALSE(Shown(Card(kMoneyCar)->_objLocker.Get()));
  EXPECT_EQ(log.Count("UI_Garage -> UnlockItem id : 1"), 1);
  // Not current until the player leaves.
  EXPECT_EQ(CurrentCar(), kStarterCar);

  garage->_btnBack->OnPointerClick();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(CurrentCar(), kMoneyCar);
  // The bought car is the one the game drives.
  EXPECT_TRUE(Runner::RunUntil([&] { return DrivenCar() == kMoneyCar; }, 5.0f, kFrame));
}

TEST_F(Garage, UnlocksAnAdsCarAfterItsWatchesAndTheCountSurvivesLeaving) {
  Enter();
  Preview(kAdsCar);
  EXPECT_TRUE(Shown(Card(kAdsCar)->_objLockerAds.Get()));
  EXPECT_FALSE(Shown(Card(kAdsCar)->_objLocker.Get()));
  EXPECT_TRUE(Shown(garage->_objAdsIcon.Get()));
  EXPECT_FALSE(Shown(garage->_btnBuy.Get()));
  EXPECT_EQ(garage->_tmpCost->text, "0/3");
  EXPECT_EQ(engine::Color(garage->_tmpCost->color), engine::Color(garage->_colorTextAds));

  WatchAdBehind(garage->_btnAdsToBuy.Get());
  EXPECT_EQ(garage->_tmpCost->text, "1/3");
  WatchAdBehind(garage->_btnAdsToBuy.Get());
  EXPECT_EQ(garage->_tmpCost->text, "2/3");
  EXPECT_FALSE(Record().GetShopItemUnlockedState(kAdsCar));

  // Leaving keeps the starter car and the count.
  garage->_btnBack->OnPointerClick();
  EXPECT_EQ(CurrentCar(), kStarterCar);
  Runner::RunFor(1.0f, kFrame);
  gm->ui->OpenUI<UI_Garage>();
  Runner::Step(kFrame);
  EXPECT_EQ(garage->_iPreviewShopItemID(), kStarterCar);
  Preview(kAdsCar);
  EXPECT_EQ(garage->_tmpCost->text, "2/3");

  WatchAdBehind(garage->_btnAdsToBuy.Get());
  EXPECT_TRUE(Record().GetShopItemUnlockedState(kAdsCar));
  EXPECT_EQ(Record().GetShopItem(kAdsCar)->iAdsProgress, 3);
  EXPECT_FALSE(Shown(garage->_objCost.Get()));
  EXPECT_FALSE(Shown(garage->_btnAdsToBuy.Get()));
  EXPECT_FALSE(Shown(Card(kAdsCar)->_objLockerAds.Get()));
  garage->_btnBack->OnPointerClick();
  EXPECT_EQ(CurrentCar(), kAdsCar);
}

TEST_F(Garage, AWatchForCoinsPaysTwoHundred) {
  Enter();
  const int coins = Record().PlayerCurrentCoin();
  WatchAdBehind(garage->_btnAdsToMoney.Get());
  EXPECT_EQ(Record().PlayerCurrentCoin(), coins + UI_Garage::kAdsMoneyReward);
}

// The parameter: whether the garage is entered after a completed level (else from the running
// game).
class GarageLeaving : public Garage, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(AfterCompletionOrNot, GarageLeaving, ::testing::Bool());

TEST_P(GarageLeaving, LoadsTheNextWorldOnlyWhenEnteredAfterACompletedLevel) {
  const bool completed = GetParam();
  const engine::Ref<WorldManager> world = level->worldManagerCurrent();
  const int worldId = Record().WorldDynamicDataCurrent()->iWorldId;
  actions->OnWorldStateChange(EWorldState::Running);
  if (completed) {
    gm->shopItem->shopItemProgressCurrent = nullptr;  // no free-car popup before the result
    Runner::RunFor(2.0f, kFrame);
    const auto& flags = world->checkPointManager->GetFlags();
    actions->OnPlayerReachCheckPoint(flags[flags.size() - 2].Get(), flags.back().Get());
    Runner::RunFor(2.0f, kFrame);  // the popup opens and pays
    ASSERT_EQ(world->eWorldStateCurrent, EWorldState::Completed);
    ASSERT_EQ(Record().WorldDynamicDataCurrent()->iWorldId, worldId + 1);
    TakeOpened();
  }
  Enter();
  garage->_btnBack->OnPointerClick();
  EXPECT_FALSE(Showing());
  Runner::RunFor(5.0f, kFrame);
  if (completed) {
    EXPECT_NE(level->worldManagerCurrent(), world.Get());
    EXPECT_EQ(gm->levelGenerator->currentWorldData->id, worldId + 1);
  } else {
    EXPECT_EQ(level->worldManagerCurrent(), world.Get());
    EXPECT_EQ(world->eWorldStateCurrent, EWorldState::Running);
  }
}

TEST_F(Garage, PreviewingALockedCarAndLeavingKeepsTheSelectedCar) {
  Enter();
  const int selected = garage->iSelectCarIndex();
  Preview(kLockedCar);
  EXPECT_EQ(garage->iSelectCarIndex(), selected);
  EXPECT_EQ(garage->_iSelectShopItemID(), kStarterCar);
  // Back, tapped through the event system.
  const engine::Vector2 at =
      garage->_btnBack->GetComponent<engine::RectTransform>()->rect().center();
  engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
  Runner::Step(kFrame);
  engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
  Runner::Step(kFrame);
  engine::InputFeed::SetTouches({});
  EXPECT_FALSE(Showing());
  EXPECT_EQ(CurrentCar(), kStarterCar);
  Runner::RunFor(1.0f, kFrame);
  EXPECT_EQ(DrivenCar(), kStarterCar);
}

TEST_F(Garage, SwitchingWrapsAroundScrollsTheRowAndPlacesTheModelOnTheStand) {
  Enter();
  const engine::Transform* row = garage->_tfCarCardParent.Get();
  const float step = -(UI_Garage::kCardStep + garage->_horCarCardParent->spacing);
  ASSERT_EQ(garage->iPreviewingCarIndex(), 0);
  const auto selectSounds = [this] {
    int count = 0;
    for (const auto& player : gm->sound->listAudioSourceController()) {
      const bool select = player->sound == EAudioSound::SFX_SellectCar;
      count += select ? 1 : 0;
      if (select) {
        EXPECT_FALSE(player->audioSource()->loop);
      }
    }
    return count;
  };
  const int soundsBefore = selectSounds();
  garage->_btnSwitchCarRight->OnPointerClick();
  garage->_btnSwitchCarLeft->OnPointerClick();
  // A switch clicks the card's button: every listener runs, the select sound too.
  EXPECT_EQ(selectSounds(), soundsBefore + 2);
  // Right from the first card up to the fifth: the first four need no scroll.
  for (int index = 1; index <= 4; ++index) {
    garage->_btnSwitchCarRight->OnPointerClick();
    Runner::Step(kFrame);
    EXPECT_EQ(garage->iPreviewingCarIndex(), index);
    EXPECT_FLOAT_EQ(row->localPosition().x, index < 4 ? 0.0f : step) << "index " << index;
  }
  const int last = static_cast<int>(garage->listCarCardSorted().size()) - 1;
  for (int i = 4; i < last; ++i) garage->_btnSwitchCarRight->OnPointerClick();
  garage->_btnSwitchCarRight->OnPointerClick();
  EXPECT_EQ(garage->iPreviewingCarIndex(), 0);
  garage->_btnSwitchCarLeft->OnPointerClick();
  Runner::Step(kFrame);
  EXPECT_EQ(garage->iPreviewingCarIndex(), last);
  EXPECT_FLOAT_EQ(row->localPosition().x, (last - 3) * step);

  // One preview model on the stand, the previewed car's; the card order follows quality.
  const ShopItemStaticData* car = garage->currentStaticData();
  EXPECT_EQ(car->shopItemQuality, EShopItemQuality::Epic);
  ASSERT_NE(garage->objCarCurrent(), nullptr);
  EXPECT_EQ(("CarModels/" + garage->objCarCurrent()->name()).rfind(car->objModelPrefab, 0), 0u)
      << garage->objCarCurrent()->name();
  EXPECT_EQ(garage->_tfCarParent->childCount(), 1);
  for (size_t i = 0; i < garage->listCarCardSorted().size(); ++i) {
    EXPECT_EQ(garage->listCarCardSorted()[i]->transform()->GetSiblingIndex(), static_cast<int>(i));
  }
}

TEST_F(Garage, BackBeforeTheCardsAreBuiltDoesNothing) {
  const engine::GameObject* camera =
      engine::FindObjectOfType<GM_Garage>()->cameraGarage->gameObject();
  EXPECT_FALSE(camera->activeSelf());
  gm->ui->OpenUI<UI_Garage>();
  EXPECT_TRUE(camera->activeSelf());
  ASSERT_TRUE(garage->listCarCardSorted().empty());
  garage->_btnBack->OnPointerClick();
  garage->_btnSwitchCarLeft->OnPointerClick();
  garage->_btnSwitchCarRight->OnPointerClick();
  garage->_btnBuy->OnPointerClick();
  EXPECT_TRUE(Showing());
  EXPECT_EQ(CurrentCar(), kStarterCar);
  // The cards come, previewing the current car; Back then leaves.
  Enter();
  EXPECT_EQ(garage->_iPreviewShopItemID(), kStarterCar);
  garage->_btnBack->OnPointerClick();
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(camera->activeSelf());
}

}  // namespace
