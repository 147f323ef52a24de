// The authoring fill of the per-model car hubs: the shared base fill (wings, controller, the
// "Player" tag on the active objects), then the wheel-collider hub's body and the compact-model
// hub's colliders and parts.

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "drivemodels/CompactCarDriveModel.h"
#include "drivemodels/KartAnimation.h"
#include "drivemodels/KartDriveModel.h"
#include "drivemodels/MobileInput.h"
#include "drivemodels/WheelCarDriveModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/vehicles/CarReferent_Kart.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/vehicles/CarReferent_SCC.h"
#include "gameplay/vehicles/CarReferent_TCCA.h"
#include "gameplay/vehicles/Car_Controller_TCCA.h"
#include "gameplay/vehicles/Car_MobileInput_Kart.h"
#include "gameplay/vehicles/Car_WingsController.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;

// Switches off only the object itself. Anything created under it afterwards keeps its own active
// flag and is inactive just through its parent, which the tests use to tell the two kinds of
// inactivity apart.
GameObject* Child(GameObject* parent, const char* name, bool active = true) {
  GameObject* go = GameObject::Create(name, parent->transform());
  go->SetActive(active);
  return go;
}

// The hub type reaches a test only as TypeParam, so the fixture needs no member that depends on
// it.
template <class Hub>
class CarReferentFillTest : public kart::testing::EngineTest {};

using Hubs = ::testing::Types<CarReferent_Prometheus, CarReferent_TCCA, CarReferent_SCC>;
// Each TYPED_TEST on this fixture runs once per hub in the list, so its expectations must hold for
// all three; the kart hub has its own test further down.
TYPED_TEST_SUITE(CarReferentFillTest, Hubs);

TYPED_TEST(CarReferentFillTest, AddsWingsAndControllerAndTagsTheActiveObjects) {
  GameObject* root = GameObject::Create("Car");
  GameObject* body = Child(root, "Body");
  GameObject* mesh = Child(body, "Mesh");
  GameObject* spare = Child(root, "Spare", false);
  // Active by its own flag but under an inactive parent. A fill that looked just at each object's
  // own flag would tag it "Player".
  GameObject* spareMesh = Child(spare, "SpareMesh");
  auto* hub = root->AddComponent<TypeParam>();

  hub->TryFillReferences();

  // Asserted first because the comparison below would also pass if both sides were null.
  ASSERT_TRUE(hub->wingsController);
  EXPECT_EQ(hub->wingsController.Get(), root->GetComponent<Car_WingsController>());
  ASSERT_TRUE(hub->car_controller);
  // Looked up through the base type, so the check holds whichever controller class a hub adds.
  EXPECT_EQ(hub->car_controller.Get(), root->GetComponent<Car_Controller>());
  for (GameObject* tagged : {root, body, mesh})
    EXPECT_EQ(tagged->tag(), "Player") << tagged->name();
  for (GameObject* inactive : {spare, spareMesh})
    EXPECT_EQ(inactive->tag(), "Untagged") << inactive->name();
  // Only the wheel-collider hub takes a body.
  EXPECT_EQ(root->GetComponent<engine::Rigidbody>() != nullptr,
            (std::is_same_v<TypeParam, CarReferent_Prometheus>));
}

// The same TCCA controller is put on all three hubs, so the fill has to accept any existing
// Car_Controller instead of insisting on one particular class.
TYPED_TEST(CarReferentFillTest, KeepsThePartsAlreadyThere) {
  GameObject* root = GameObject::Create("Car");
  auto* wings = root->AddComponent<Car_WingsController>();
  auto* controller = root->AddComponent<Car_Controller_TCCA>();
  auto* hub = root->AddComponent<TypeParam>();

  hub->TryFillReferences();
  // A repeated fill must find what is already there; the counts below would show 2 if either pass
  // added a part.
  hub->TryFillReferences();

  EXPECT_EQ(hub->wingsController.Get(), wings);
  EXPECT_EQ(hub->car_controller.Get(), controller);
  EXPECT_EQ(root->GetComponents<Car_WingsController>().size(), 1u);
  // Counting by base type also catches an extra controller of another class, which a count of
  // Car_Controller_TCCA would miss.
  EXPECT_EQ(root->GetComponents<Car_Controller>().size(), 1u);
}

class CarReferentVariantsTest : public kart::testing::EngineTest {};

TEST_F(CarReferentVariantsTest, TheWheelCollidersHubTakesTheRootBodyOrAddsOne) {
  GameObject* withBody = GameObject::Create("CarWithBody");
  auto* body = withBody->AddComponent<engine::Rigidbody>();
  auto* hub = withBody->AddComponent<CarReferent_Prometheus>();
  hub->TryFillReferences();
  EXPECT_EQ(hub->rb.Get(), body);
  EXPECT_EQ(withBody->GetComponents<engine::Rigidbody>().size(), 1u);

  // The model and the wheels object are template values: the fill leaves them alone.
  GameObject* bare = GameObject::Create("BareCar");
  GameObject* wheels = Child(bare, "Wheels");
  auto* model = bare->AddComponent<WheelCarDriveModel>();
  // The two fields are set before the fill runs, so a fill that searched for them or cleared them
  // would show in the last two checks.
  auto* bareHub = bare->AddComponent<CarReferent_Prometheus>([&](CarReferent_Prometheus& h) {
    h.wheelCarDriveModel = model;
    h.objWheelsParent = wheels;
  });
  bareHub->TryFillReferences();
  ASSERT_TRUE(bareHub->rb);
  EXPECT_EQ(bareHub->rb.Get(), bare->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(bareHub->wheelCarDriveModel.Get(), model);
  EXPECT_EQ(bareHub->objWheelsParent.Get(), wheels);
}

// The kart hub fills its parts from the root, keeping those there and adding the missing ones, and
// takes as trigger the first active collider named exactly "[Cube] Trigger Box".
TEST_F(CarReferentVariantsTest, TheKartHubFillsItsPartsAndFindsTheTriggerBoxByName) {
  GameObject* root = GameObject::Create("Kart");
  auto* touch = root->AddComponent<Car_MobileInput_Kart>();
  auto* mobile = root->AddComponent<MobileInput>();
  // Two decoys come ahead of the real match: this one has the exact name but is inactive, the next
  // is active but differs in letter case.
  Child(root, "[Cube] Trigger Box", false)->AddComponent<engine::BoxCollider>();
  Child(root, "[cube] trigger box")->AddComponent<engine::BoxCollider>();
  GameObject* holder = Child(root, "Body");
  // The expected match sits one level down, under "Body", while the next line adds an equally
  // named box directly under the root. The walk is depth first: "Body" and its children are
  // visited before the later sibling, so this box wins. A level-by-level search would pick the
  // other.
  auto* trigger = Child(holder, "[Cube] Trigger Box")->AddComponent<engine::BoxCollider>();
  Child(root, "[Cube] Trigger Box")->AddComponent<engine::BoxCollider>();
  auto* hub = root->AddComponent<CarReferent_Kart>();

  hub->TryFillReferences();
  hub->TryFillReferences();

  EXPECT_EQ(hub->car_mobieInput.Get(), touch);
  EXPECT_EQ(hub->mobileInput.Get(), mobile);
  EXPECT_EQ(hub->rb.Get(), root->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(hub->kartDriveModel.Get(), root->GetComponent<KartDriveModel>());
  EXPECT_EQ(hub->kartAnimation.Get(), root->GetComponent<KartAnimation>());
  EXPECT_EQ(hub->keyboardInput.Get(), root->GetComponent<KeyboardInput>());
  EXPECT_EQ(root->GetComponents<engine::Rigidbody>().size(), 1u);
  EXPECT_EQ(root->GetComponents<MobileInput>().size(), 1u);
  // Counted through the base type, so a second input component of a different class beside the
  // kart one would fail here.
  EXPECT_EQ(root->GetComponents<Car_MobieInput>().size(), 1u);
  EXPECT_EQ(hub->colTrigger.Get(), trigger);

  // With nothing to find, the parts are added but no trigger box is made up: the reference stays
  // null.
  GameObject* bare = GameObject::Create("BareKart");
  auto* bareHub = bare->AddComponent<CarReferent_Kart>();
  bareHub->TryFillReferences();
  EXPECT_FALSE(bareHub->colTrigger);
  EXPECT_TRUE(bareHub->car_mobieInput && bareHub->kartDriveModel && bareHub->mobileInput);
}

// Colliders of the root and its active children (disabled ones too), in hierarchy order; the
// player from the root only; effects and body from the first active object that has them.
TEST_F(CarReferentVariantsTest, TheCompactHubCollectsCollidersAndModelParts) {
  GameObject* root = GameObject::Create("Car");
  auto* rootBox = root->AddComponent<engine::BoxCollider>();
  auto* player = root->AddComponent<TCCAPlayer>();
  GameObject* spare = Child(root, "Spare", false);  // first in order, but inactive
  // The inactive branch carries a collider, a body and effects, so a search that entered it would
  // spoil three separate expectations.
  spare->AddComponent<engine::BoxCollider>();
  spare->AddComponent<TCCABody>();
  spare->AddComponent<TCCABasicEffects>();
  GameObject* chassis = Child(root, "Chassis");
  auto* chassisSphere = chassis->AddComponent<engine::SphereCollider>();
  auto* sprung = chassis->AddComponent<TCCABody>();
  GameObject* trim = Child(chassis, "Trim");
  // Disabled as a component on an active object, so it still belongs in the list; only inactive
  // objects are left out.
  auto* trimBox =
      trim->AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.set_enabled(false); });
  auto* effects = trim->AddComponent<TCCABasicEffects>();
  // A second effects component, deeper than Trim's, shows that the first one met is kept and not
  // the last.
  Child(trim, "Decal")->AddComponent<TCCABasicEffects>();
  // The wheel list is set by hand and must come through both fills unchanged.
  auto* wheel = Child(root, "Wheel")->AddComponent<TCCAWheel>();
  auto* hub =
      root->AddComponent<CarReferent_TCCA>([&](CarReferent_TCCA& h) { h.arrWheel = {wheel}; });

  hub->TryFillReferences();
  hub->TryFillReferences();  // filled afresh, not appended

  // Parent before child: root, Chassis, then Trim. Two fills still give three entries; appending
  // would give six.
  const std::vector<engine::Collider*> expected{rootBox, chassisSphere, trimBox};
  std::vector<engine::Collider*> got;
  // Unwrapped to raw pointers so that the whole list, order included, is compared at once.
  for (const auto& c : hub->arrCol) got.push_back(c.Get());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(hub->tccaPlayer.Get(), player);
  EXPECT_EQ(hub->tccaBody.Get(), sprung);
  EXPECT_EQ(hub->tccaBasicEffects.Get(), effects);
  // Asserted because the next line indexes the list.
  ASSERT_EQ(hub->arrWheel.size(), 1u);
  EXPECT_EQ(hub->arrWheel[0].Get(), wheel);
}

TEST_F(CarReferentVariantsTest, TheCompactHubTakesThePlayerFromTheRootOnly) {
  GameObject* root = GameObject::Create("Car");
  // The driver is active, so its place below the root is the only reason to pass it over.
  Child(root, "Driver")->AddComponent<TCCAPlayer>();
  auto* hub = root->AddComponent<CarReferent_TCCA>();
  hub->TryFillReferences();
  EXPECT_FALSE(hub->tccaPlayer);
  EXPECT_FALSE(hub->tccaBody);
  // Unlike the kart hub's parts, what this hub cannot find stays null or empty.
  EXPECT_TRUE(hub->arrCol.empty());
}

}  // namespace
