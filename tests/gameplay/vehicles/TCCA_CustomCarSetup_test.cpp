// The compact-model car set-up tool.

#include "gameplay/vehicles/TCCA_CustomCarSetup.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "gameplay/vehicles/CarReferent_TCCA.h"
#include "tests/support/EngineTest.h"

namespace {

// Runs the set-up tool once and checks that exactly one CarReferent_TCCA ends up on the object
// holding it.
class TCCA_CustomCarSetupTest : public kart::testing::EngineTest {};

TEST_F(TCCA_CustomCarSetupTest, SetupGivesItsOwnObjectTheCompactModelHub) {
  engine::GameObject* car = engine::GameObject::Create("Car");
  engine::GameObject* body = engine::GameObject::Create("Body", car->transform());
  auto* tool = car->AddComponent<TCCA_CustomCarSetup>();

  tool->Setup();

  ASSERT_EQ(car->GetComponents<CarReferent_TCCA>().size(), 1u);
  // The child is there to show that the hub is not put further down the hierarchy.
  EXPECT_EQ(body->GetComponent<CarReferent_TCCA>(), nullptr);
}

}  // namespace
