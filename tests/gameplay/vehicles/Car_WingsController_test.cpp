// Wings follow the Fly booster; the hub's authoring fill adds the core parts and tags the car.

#include "gameplay/vehicles/Car_WingsController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/vehicles/Car_Controller.h"
#include "gameplay/vehicles/Car_Sound_Controller.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

// Tests the wings and the hub fill on a car with two animated wing children. SetUp hands both
// animators to the CarReferent before it adds the wings controller, then runs one frame, after
// which item events sent through the GM_Action hub show up as the "Wings" flag on the animators.
class CarWingsControllerTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub = kart::testing::CreateGameManager()->actions.Get();
    car = engine::GameObject::Create("Car");
    left = engine::GameObject::Create("WingL", car->transform())->AddComponent<engine::Animator>();
    right = engine::GameObject::Create("WingR", car->transform())->AddComponent<engine::Animator>();
    car->AddComponent<CarReferent>([&](CarReferent& r) {
      r.animWingLeft = left;
      r.animWingRight = right;
    });
    wings = car->AddComponent<Car_WingsController>();
    engine::Runner::Step();
  }
  GM_Action* hub = nullptr;
  engine::GameObject* car = nullptr;
  engine::Animator* left = nullptr;
  engine::Animator* right = nullptr;
  Car_WingsController* wings = nullptr;
};

TEST_F(CarWingsControllerTest, FlyOpensAndClosesBothWingsOtherItemsDoNot) {
  // Gravity goes first, while the flag is still false, so a controller that reacted to every item
  // would be caught here.
  hub->OnPlayerUseItem(EItemType::Gravity, EItemAction::Start);
  EXPECT_FALSE(left->GetBool("Wings"));
  hub->OnPlayerUseItem(EItemType::Fly, EItemAction::Start);
  EXPECT_TRUE(left->GetBool("Wings"));
  EXPECT_TRUE(right->GetBool("Wings"));
  hub->OnPlayerUseItem(EItemType::Fly, EItemAction::Stop);
  EXPECT_FALSE(left->GetBool("Wings"));
  EXPECT_FALSE(right->GetBool("Wings"));
  // The handler is called directly with a value cast from 5; even for Fly, an action it does not
  // know must throw.
  EXPECT_THROW(wings->OnPlayerUseItem(EItemType::Fly, static_cast<EItemAction>(5)),
               engine::ArgumentOutOfRangeException);
}

TEST_F(CarWingsControllerTest, TheHubFillAddsTheCorePartsOnceAndTagsActiveParts) {
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", car->transform());
  hidden->SetActive(false);
  // This hub is the car's CarReferent and hides the fixture's hub of the same name, the GM_Action.
  CarReferent* hub = car->GetComponent<CarReferent>();
  hub->TryFillReferences();
  EXPECT_EQ(hub->wingsController.Get(), wings);  // the existing one is kept
  // SetUp adds no Car_Controller, so the one found here was made by the fill, and it must sit on
  // the car itself.
  ASSERT_TRUE(hub->car_controller);
  EXPECT_EQ(hub->car_controller->gameObject(), car);
  EXPECT_TRUE(car->CompareTag("Player"));
  EXPECT_TRUE(left->gameObject()->CompareTag("Player"));
  EXPECT_FALSE(hidden->CompareTag("Player"));
}

}  // namespace

// Parts on an object without a hub still subscribe; destroyed, they must leave every event.
TEST_F(CarWingsControllerTest, PartsWithoutAHubLeaveTheEventsWhenDestroyed) {
  // The counts are taken before the bare object exists, so they already include the fixture's own
  // wings.
  const size_t items = hub->OnPlayerUseItem.Count();
  const size_t holds = hub->OnInputHoldingChange.Count();
  const size_t deaths = hub->OnPlayerDie.Count();
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  bare->AddComponent<Car_Controller>();
  bare->AddComponent<Car_WingsController>();
  bare->AddComponent<Car_Sound_Controller>();
  engine::Runner::Step();
  // Both counts must rise first; otherwise the equal counts after the destroy would prove nothing.
  ASSERT_GT(hub->OnPlayerUseItem.Count(), items);
  ASSERT_GT(hub->OnInputHoldingChange.Count(), holds);

  engine::Destroy(bare);
  engine::Runner::Step();
  EXPECT_EQ(hub->OnPlayerUseItem.Count(), items);
  EXPECT_EQ(hub->OnInputHoldingChange.Count(), holds);
  EXPECT_EQ(hub->OnPlayerDie.Count(), deaths);
  hub->OnPlayerUseItem(EItemType::Fly, EItemAction::Start);  // reaches only the live wings
  EXPECT_TRUE(left->GetBool(Car_WingsController::kWingsFlag));
}
