// The car set-up tool in the game scene with the sample kart "Cars/Kart" as the kart it copies
// from: the car it builds from a small model drives forward on flat ground under the kart
// model, and the sample kart keeps its own nozzles, wheels and wiring.

#include <gtest/gtest.h>

#include <memory>

#include "content/cars/KartCarContent.h"
#include "drivemodels/KartAnimation.h"
#include "drivemodels/KartDriveModel.h"
#include "drivemodels/MobileInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/vehicles/CarReferent_Kart.h"
#include "gameplay/vehicles/EditorCarSetup.h"
#include "tests/content/CourseSceneTest.h"
#include "tests/gameplay/vehicles/ImportedCarModel.h"

namespace kart::testing {
namespace {

using engine::GameObject;
using engine::Runner;
using engine::Transform;
using engine::Vector3;

constexpr float kStep = 0.02f;
// A flat yard far from the world, its top at this height.
const Vector3 kYard{600.0f, -40.0f, 600.0f};

bool Inside(const GameObject* car, const Transform* part) {
  return part && (part == car->transform() || part->IsChildOf(car->transform()));
}

class EditorCarDrive : public CourseSceneTest {
 protected:
  void SetUp() override {
    CourseSceneTest::SetUp();
    WaitForWorld();
    TakeOutTheGameCar();
    GameObject* yard = GameObject::Create("Yard");
    yard->transform()->set_position(kYard - Vector3(0, 0.5f, 0));
    yard->AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) {
      b.set_size({200.0f, 1.0f, 200.0f});
    });
    const engine::Template* kart = engine::Templates::Find(content::kKartCarTemplate);
    ASSERT_NE(kart, nullptr);
    GameObject* sourceRoot = engine::Instantiate(
        *kart, kYard + Vector3(-20, content::kKartRideHeight, 0), engine::Quaternion::identity());
    ASSERT_NE(sourceRoot, nullptr);
    source = sourceRoot->GetComponent<CarReferent_Kart>();
    Runner::RunFor(0.5f, kStep);
  }

  CarReferent_Kart* source = nullptr;
};

TEST_F(EditorCarDrive, TheBuiltCarDrivesForwardAndTheSampleKartKeepsItsOwnParts) {
  ASSERT_NE(source, nullptr);
  KartDriveModel* sourceModel = source->kartDriveModel.Get();
  const auto nozzles = sourceModel->nozzles;
  const auto frontLeft = source->kartAnimation->frontLeftWheel;

  car_model::RegisterCarModelPartTemplates();
  car_model::ImportedCarModel buggy =
      car_model::BuildImportedCarModel(kYard + Vector3(0, 0.3f, 0), 1.0f);
  auto* setup = buggy.root->AddComponent<EditorCarSetup>([&](EditorCarSetup& s) {
    s._carReferent = source;
    s._physicMaterial = std::make_shared<engine::PhysicMaterial>();
    s._arrObjBody = {buggy.bodies[0], buggy.bodies[1]};
  });
  setup->TryAutoFillReferences();
  setup->GenerateCarObj();
  GameObject* car = GameObject::Find("Car_Buggy");
  ASSERT_NE(car, nullptr);
  buggy.root->SetActive(false);  // the imported model is only a source of parts
  auto* hub = car->GetComponent<CarReferent_Kart>();
  EXPECT_FLOAT_EQ(hub->rb->mass(), source->rb->mass());
  EXPECT_FLOAT_EQ(hub->kartDriveModel->baseStats.TopSpeed, sourceModel->baseStats.TopSpeed);
  Runner::RunFor(1.0f, kStep);  // settles on its springs

  const Vector3 start = car->transform()->position();
  hub->mobileInput->_bAccelerate = true;
  Runner::RunFor(3.0f, kStep);

  const Vector3 forward = car->transform()->forward();
  const float speed = Vector3::Dot(hub->rb->velocity(), forward);
  EXPECT_GT(speed, 0.5f * sourceModel->baseStats.TopSpeed);
  EXPECT_GT(Vector3::Dot(car->transform()->position() - start, forward), 5.0f);
  EXPECT_GT(car->transform()->up().y, 0.95f);
  EXPECT_TRUE(hub->kartDriveModel->isGrounded());

  // The sample kart: still its own nozzles and wheels, none of them the new car's.
  EXPECT_EQ(sourceModel->nozzles, nozzles);
  ASSERT_EQ(sourceModel->nozzles.size(), 2u);
  for (const auto& nozzle : sourceModel->nozzles) {
    EXPECT_TRUE(Inside(source->gameObject(), nozzle->transform()));
  }
  EXPECT_TRUE(Inside(source->gameObject(), sourceModel->centerOfMass.Get()));
  EXPECT_TRUE(Inside(source->gameObject(), sourceModel->frontLeftWheel->transform()));
  EXPECT_EQ(source->kartAnimation->frontLeftWheel.wheelTransform, frontLeft.wheelTransform);
  EXPECT_EQ(source->kartAnimation->frontLeftWheel.wheelCollider, frontLeft.wheelCollider);
  EXPECT_FALSE(Inside(car, sourceModel->centerOfMass.Get()));
}

}  // namespace
}  // namespace kart::testing
