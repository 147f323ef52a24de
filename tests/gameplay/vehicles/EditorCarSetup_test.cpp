// The car set-up tool on a small imported model of the fixed layout: the reference fill, the
// car it builds (names, figures, colliders, wiring, tags), the settings it copies from a source
// kart while leaving that kart as it was, and the parts it cannot copy.

#include "gameplay/vehicles/EditorCarSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "drivemodels/KartAnimation.h"
#include "drivemodels/KartDriveModel.h"
#include "drivemodels/MobileInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/vehicles/CarReferent_Kart.h"
#include "gameplay/vehicles/Car_Controller.h"
#include "gameplay/vehicles/Car_MobieInput.h"
#include "gameplay/vehicles/Car_WingsController.h"
#include "gameplay/vehicles/ColliderContacter3D.h"
#include "tests/gameplay/vehicles/ImportedCarModel.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"
#include "tests/support/MathAssertions.h"

namespace kart::testing {
namespace {

using car_model::Child;
using car_model::ImportedCarModel;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Not 1, so a scale that is forgotten or applied twice shows up in the positions and scales
// checked below.
constexpr float kModelScale = 2.0f;

// A kart to copy from, as an authored kart has it: a heavy interpolated body, tuned stats, two
// nozzles, its own wheels, and the wheel animation over them.
struct SourceKart {
  CarReferent_Kart* hub = nullptr;
  std::vector<engine::Ref<GameObject>> nozzles;
  // Indices 0 to 3 are front left, front right, rear left and rear right, as BuildSourceKart hands
  // them to the model and the animation; meshes uses the same index.
  engine::WheelCollider* wheels[4] = {};
  Transform* meshes[4] = {};
  Transform* centerOfMass = nullptr;
};

// The six values all differ, so two swapped fields cannot pass. The same function fills the source
// kart and gives the expected figures, which keeps the two in step.
KartStats TunedStats() {
  KartStats s;
  s.TopSpeed = 17.0f;
  s.Acceleration = 9.0f;
  s.Braking = 14.0f;
  s.Grip = 0.8f;
  s.Steer = 6.5f;
  s.AddedGravity = 1.5f;
  return s;
}

// Builds the kart from the bottom up: child objects and inputs first, then the drive model that
// refers to them, then the animation that refers to the model, and the hub last, since each set-up
// function needs pointers that already exist.
SourceKart BuildSourceKart() {
  SourceKart k;
  GameObject* root = GameObject::Create("SourceKart");
  root->transform()->set_position({40, 0, 0});
  auto* body = root->AddComponent<engine::Rigidbody>([](engine::Rigidbody& rb) {
    rb.set_mass(150.0f);
    rb.set_interpolation(engine::RigidbodyInterpolation::Interpolate);
    rb.set_collisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  });
  for (int i = 0; i < 4; ++i) {
    // Odd indices go to the right and even ones to the left, so wheels 1 and 3 stand at x 0.5 and
    // wheels 0 and 2 at -0.5. They all share z 0; the tests compare which wheel is referred to,
    // not where it stands.
    GameObject* wheel = Child(root, "Wheel" + std::to_string(i), {i % 2 ? 0.5f : -0.5f, 0, 0});
    k.wheels[i] = wheel->AddComponent<engine::WheelCollider>();
    k.meshes[i] = Child(root, "Mesh" + std::to_string(i))->transform();
  }
  // Two nozzles here against the single one of a built car, so a list that was copied or
  // overwritten is seen from its size alone.
  k.nozzles = {Child(root, "NozzleL"), Child(root, "NozzleR")};
  k.centerOfMass = Child(root, "CenterOfMass")->transform();
  auto* keyboard = root->AddComponent<KeyboardInput>();
  auto* mobile = root->AddComponent<MobileInput>();
  auto* model = root->AddComponent<KartDriveModel>([&](KartDriveModel& m) {
    m.baseStats = TunedStats();
    m.centerOfMass = k.centerOfMass;
    m.nozzles = k.nozzles;
    m.frontLeftWheel = k.wheels[0];
    m.frontRightWheel = k.wheels[1];
    m.rearLeftWheel = k.wheels[2];
    m.rearRightWheel = k.wheels[3];
  });
  auto* animation = root->AddComponent<KartAnimation>([&](KartAnimation& a) {
    a.maxSteeringAngle = 25.0f;
    a.kartController = model;
    // Pointers to the four named entries let one loop pair mesh i with collider i.
    KartAnimation::Wheel* entries[4] = {&a.frontLeftWheel, &a.frontRightWheel, &a.rearLeftWheel,
                                        &a.rearRightWheel};
    for (int i = 0; i < 4; ++i) *entries[i] = {k.meshes[i], k.wheels[i]};
  });
  k.hub = root->AddComponent<CarReferent_Kart>([&](CarReferent_Kart& h) {
    h.rb = body;
    h.kartDriveModel = model;
    h.kartAnimation = animation;
    h.keyboardInput = keyboard;
    h.mobileInput = mobile;
  });
  return k;
}

// Each test starts with an imported model at (3, 0, 5), a separate source kart to copy from, and
// the set-up tool sitting on the model's root with its references already filled. The tests then
// call Generate and inspect the new car, the untouched source or the log.
class EditorCarSetupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CreateGameManager();
    // The templates must be registered before the model is built, because its wheels and wings are
    // instantiated from them and the lookup result is dereferenced at once.
    car_model::RegisterCarModelPartTemplates();
    model = car_model::BuildImportedCarModel({3, 0, 5}, kModelScale);
    source = BuildSourceKart();
    material = std::make_shared<engine::PhysicMaterial>("Rubber");
    setup = model.root->AddComponent<EditorCarSetup>([&](EditorCarSetup& s) {
      s._carReferent = source.hub;
      s._physicMaterial = material;
    });
    setup->TryAutoFillReferences();
    // Set after the fill, so these two parts are the bodies the tool builds from, in this order;
    // the checks on the new car rely on it.
    setup->_arrObjBody = {model.bodies[0], model.bodies[1]};
  }

  // Builds the car (awake, not started yet) and returns its hub.
  CarReferent_Kart* Generate() {
    setup->GenerateCarObj();
    // The new car is found by its name, "Car_" followed by the model's name "Buggy". A car that is
    // missing or named otherwise gives null, which is why the callers assert on the result before
    // using it.
    GameObject* car = GameObject::Find("Car_Buggy");
    return car ? car->GetComponent<CarReferent_Kart>() : nullptr;
  }

  ImportedCarModel model;
  SourceKart source;
  engine::PhysicMaterialPtr material;
  EditorCarSetup* setup = nullptr;
};

TEST_F(EditorCarSetupTest, TheAutoFillTakesThePartsOfTheFixedLayout) {
  EXPECT_EQ(setup->_objCar.Get(), model.root);
  // The model creates its back wheels before its front ones, while model.wheels is ordered front
  // left, front right, back left, back right. A fill that just took the wheels in layout order
  // would fail here.
  EXPECT_EQ(setup->_objWheelFL.Get(), model.wheels[0]);
  EXPECT_EQ(setup->_objWheelFR.Get(), model.wheels[1]);
  EXPECT_EQ(setup->_objWheelBL.Get(), model.wheels[2]);
  EXPECT_EQ(setup->_objWheelBR.Get(), model.wheels[3]);
  EXPECT_EQ(setup->_objWingLeft.Get(), model.wings[0]);
  EXPECT_EQ(setup->_objWingRight.Get(), model.wings[1]);

  // A model too small for the layout: the parts it lacks are logged and left empty.
  GameObject* stub = GameObject::Create("Stub");
  // The root counts as part 0, so these four children are parts 1 to 4. That covers the back left,
  // back right and front left wheels at 2, 3 and 4, and "Part2", being part 3, becomes the back
  // right wheel.
  for (int i = 0; i < 4; ++i) Child(stub, "Part" + std::to_string(i));
  auto* small = stub->AddComponent<EditorCarSetup>();
  small->TryAutoFillReferences();
  EXPECT_EQ(small->_objCar.Get(), stub);
  EXPECT_EQ(small->_objWheelBR->name(), "Part2");
  EXPECT_FALSE(small->_objWheelFR || small->_objWingLeft || small->_objWingRight);
  EXPECT_EQ(log.CountContaining("has no part"), 3);  // parts 5, 7 and 9
}

TEST_F(EditorCarSetupTest, TheCarHasItsNamedPartsWithTheirFiguresAndTheTag) {
  CarReferent_Kart* hub = Generate();
  ASSERT_NE(hub, nullptr);
  GameObject* root = hub->gameObject();
  Transform* t = root->transform();
  EXPECT_TRUE(Near(t->position(), Vector3(3, 0, 5), 1e-5f));
  const Vector3 s(kModelScale, kModelScale, kModelScale);

  // Bodies: at the parts' local positions, sharing their mesh and materials.
  std::vector<GameObject*> bodies;
  // Both copies carry the name "Body", so they are gathered by walking the children in order
  // instead of being looked up by name.
  for (int i = 0; i < t->childCount(); ++i) {
    if (t->GetChild(i)->gameObject()->name() == "Body")
      bodies.push_back(t->GetChild(i)->gameObject());
  }
  // Has to stop the test on a mismatch, since the loop below uses the same index into
  // model.bodies, which holds two.
  ASSERT_EQ(bodies.size(), 2u);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const GameObject* part = model.bodies[i];
    EXPECT_EQ(bodies[i]->transform()->localPosition(), part->transform()->localPosition());
    EXPECT_EQ(bodies[i]->transform()->localScale(), s);
    // Compares which mesh is held, not what it contains: the new body must share the model's mesh,
    // and a duplicate would fail.
    EXPECT_EQ(bodies[i]->GetComponent<engine::MeshFilter>()->sharedMesh(),
              part->GetComponent<engine::MeshFilter>()->sharedMesh());
    EXPECT_EQ(bodies[i]->GetComponent<engine::MeshRenderer>()->sharedMaterials(),
              part->GetComponent<engine::MeshRenderer>()->sharedMaterials());
  }

  // The trigger box: a kinematic trigger without gravity, relayed to the hub.
  Transform* box = t->Find("[Cube] Trigger Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->localScale(), Vector3(1.5f, 1, 3));
  EXPECT_TRUE(box->gameObject()->GetComponent<engine::BoxCollider>()->isTrigger());
  const auto* boxBody = box->gameObject()->GetComponent<engine::Rigidbody>();
  ASSERT_NE(boxBody, nullptr);
  EXPECT_TRUE(boxBody->isKinematic());
  EXPECT_FALSE(boxBody->useGravity());
  EXPECT_EQ(hub->colliderTrigger.Get(), box->gameObject()->GetComponent<ColliderContacter3D>());

  // Wings: copies under a parent of the model's scale, their animators on the hub.
  Transform* wings = t->Find("WingsParent");
  ASSERT_NE(wings, nullptr);
  EXPECT_EQ(wings->localScale(), s);
  // Asserted before the children are fetched by index; the left wing is expected first and the
  // right one second.
  ASSERT_EQ(wings->childCount(), 2);
  EXPECT_EQ(hub->animWingLeft.Get(),
            wings->GetChild(0)->gameObject()->GetComponent<engine::Animator>());
  EXPECT_EQ(hub->animWingRight.Get(),
            wings->GetChild(1)->gameObject()->GetComponent<engine::Animator>());
  // The two comparisons above would also hold if both sides were null, so this makes sure the
  // animators are really there.
  EXPECT_TRUE(hub->animWingLeft && hub->animWingRight);
  // The wing keeps its local position because the parent above it already carries the model's
  // scale.
  EXPECT_EQ(wings->GetChild(0)->localPosition(), model.wings[0]->transform()->localPosition());

  // Wheels: sprung colliders where the model's wheels are, each carrying its wheel copy with a
  // thin capsule across the axle.
  Transform* wheelParent = t->Find("Wheel and Col parent");
  ASSERT_NE(wheelParent, nullptr);
  EXPECT_EQ(wheelParent->localPosition(), Vector3::zero());
  const char* names[4] = {"Wheel Front Left", "Wheel Front Right", "Wheel Back Left",
                          "Wheel Back Right"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    Transform* wheel = wheelParent->Find(names[i]);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->localScale(), s);
    // Compared in world space, since the model's wheels hang under a scaled root. The front left
    // one, at local (-0.6, 0.25, 0.8) under scale 2 and position (3, 0, 5), must come out at (1.8,
    // 0.5, 6.6).
    EXPECT_TRUE(Near(wheel->position(), model.wheels[i]->transform()->position(), 1e-4f));
    const auto* collider = wheel->gameObject()->GetComponent<engine::WheelCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->radius(), 0.5f);
    EXPECT_EQ(collider->suspensionSpring(), (engine::JointSpring{35000.0f, 4500.0f, 1.0f}));
    ASSERT_EQ(wheel->childCount(), 1);
    Transform* copy = wheel->GetChild(0);
    // The same source template shows that the wheel was instantiated afresh from what the model's
    // wheel came from.
    EXPECT_EQ(copy->gameObject()->sourceTemplate(), model.wheels[i]->sourceTemplate());
    EXPECT_EQ(copy->localPosition(), Vector3::zero());
    // The scale sits on the wheel object above, so the copy stays at one; scaling it as well would
    // make the wheel four times its size instead of twice.
    EXPECT_EQ(copy->localScale(), Vector3::one());
    const auto* capsule = copy->gameObject()->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.05f);
    EXPECT_FLOAT_EQ(capsule->height(), 0.3f);
    EXPECT_EQ(capsule->direction(), 0);
    EXPECT_EQ(capsule->center(), Vector3::zero());
    EXPECT_EQ(capsule->sharedMaterial(), material);
  }

  // The body collider under the wheel parent, and the body on the root.
  Transform* col = wheelParent->Find("Collider");
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(col->localPosition(), Vector3(0, 0.4f, 0));
  EXPECT_EQ(col->localScale(), Vector3(1.7f, 0.5f, 3));
  EXPECT_EQ(hub->col.Get(), col->gameObject()->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(hub->rb.Get(), root->GetComponent<engine::Rigidbody>());

  // "Player" on every active object; the wings' switched-off flaps keep theirs.
  for (Transform* part : root->GetComponentsInChildren<Transform>(true)) {
    const bool flap = part->gameObject()->name() == "Flap";
    EXPECT_EQ(part->gameObject()->tag(), flap ? "Untagged" : "Player")
        << part->gameObject()->name();
  }
}

// True when `part` is the car's root or below it.
bool Inside(const GameObject* car, const Transform* part) {
  // A null part counts as outside, so a reference left empty fails the checks just as one into the
  // source kart does.
  return part && (part == car->transform() || part->IsChildOf(car->transform()));
}

TEST_F(EditorCarSetupTest, TheHubAndTheModelsAreWiredIntoTheNewCar) {
  CarReferent_Kart* hub = Generate();
  ASSERT_NE(hub, nullptr);
  GameObject* root = hub->gameObject();
  Transform* wheelParent = root->transform()->Find("Wheel and Col parent");
  ASSERT_NE(wheelParent, nullptr);

  // The root's components in the tool's order.
  const std::vector<engine::Component*> expected = {root->transform(),
                                                    hub,
                                                    hub->rb.Get(),
                                                    hub->kartDriveModel.Get(),
                                                    hub->kartAnimation.Get(),
                                                    hub->keyboardInput.Get(),
                                                    hub->wingsController.Get(),
                                                    hub->mobileInput.Get(),
                                                    hub->car_mobieInput.Get(),
                                                    hub->car_controller.Get()};
  // An equal count rules out extra components that the order check would miss, and keeps the index
  // below within both lists.
  ASSERT_EQ(root->componentCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(root->componentAt(i), expected[i]) << i;
  // The base touch adapter and the base controller, not a kart's.
  const Car_MobieInput* touch = hub->car_mobieInput.Get();
  const Car_Controller* controller = hub->car_controller.Get();
  // typeid of the dereferenced pointer gives the type of the actual object, so a derived adapter
  // fails here although the hub's reference could hold it.
  EXPECT_EQ(typeid(*touch), typeid(Car_MobieInput));
  EXPECT_EQ(typeid(*controller), typeid(Car_Controller));
  EXPECT_EQ(hub->wingsController->carReferent.Get(), hub);
  EXPECT_EQ(hub->mobileInput->eInputType, EInputType::Mobile);

  KartDriveModel* model = hub->kartDriveModel.Get();
  // The wheel parent serves twice, as the centre of mass and, just below, as the only nozzle.
  EXPECT_EQ(model->centerOfMass.Get(), wheelParent);
  ASSERT_EQ(model->nozzles.size(), 1u);
  EXPECT_EQ(model->nozzles[0].Get(), wheelParent->gameObject());
  EXPECT_EQ(model->mobileSource(), hub->mobileInput.Get());
  EXPECT_EQ(model->keyboardSource(), hub->keyboardInput.Get());
  KartAnimation* animation = hub->kartAnimation.Get();
  EXPECT_EQ(animation->kartController.Get(), model);
  const char* names[4] = {"Wheel Front Left", "Wheel Front Right", "Wheel Back Left",
                          "Wheel Back Right"};
  engine::WheelCollider* modelWheels[4] = {model->frontLeftWheel.Get(),
                                           model->frontRightWheel.Get(), model->rearLeftWheel.Get(),
                                           model->rearRightWheel.Get()};
  const KartAnimation::Wheel* entries[4] = {&animation->frontLeftWheel, &animation->frontRightWheel,
                                            &animation->rearLeftWheel, &animation->rearRightWheel};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    GameObject* wheel = wheelParent->Find(names[i])->gameObject();
    // The three checks form a chain: the drive model's wheel is the collider on the named object,
    // the animation's entry holds that same collider, and its transform is the wheel copy beneath.
    // The animation thus moves the visible copy and not the object with the collider.
    EXPECT_EQ(modelWheels[i], wheel->GetComponent<engine::WheelCollider>());
    EXPECT_EQ(entries[i]->wheelCollider.Get(), modelWheels[i]);
    EXPECT_EQ(entries[i]->wheelTransform.Get(), wheel->transform()->GetChild(0));
  }
}

// The mend: the new car takes the source's values, never its lists or references, and the
// source kart keeps its own nozzles, wheels and wiring.
TEST_F(EditorCarSetupTest, TheCopiedValuesComeOverAndTheSourceKartStaysAsItWas) {
  // Taken before the build, so the checks at the end look at the original components even if the
  // source hub's references had been changed meanwhile.
  KartDriveModel* sourceModel = source.hub->kartDriveModel.Get();
  KartAnimation* sourceAnimation = source.hub->kartAnimation.Get();
  CarReferent_Kart* hub = Generate();
  ASSERT_NE(hub, nullptr);
  engine::Runner::Step(0.02f);  // every part wakes and starts
  GameObject* car = hub->gameObject();

  // 150 and the two modes below repeat what BuildSourceKart sets on the source body. They are read
  // after the first frame, so a part that overwrote them while waking would be noticed as well.
  EXPECT_FLOAT_EQ(hub->rb->mass(), 150.0f);
  EXPECT_EQ(hub->rb->interpolation(), engine::RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(hub->rb->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
  const KartStats tuned = TunedStats();
  const KartStats& copied = hub->kartDriveModel->baseStats;
  EXPECT_FLOAT_EQ(copied.TopSpeed, tuned.TopSpeed);
  EXPECT_FLOAT_EQ(copied.Acceleration, tuned.Acceleration);
  EXPECT_FLOAT_EQ(copied.Braking, tuned.Braking);
  EXPECT_FLOAT_EQ(copied.Grip, tuned.Grip);
  EXPECT_FLOAT_EQ(copied.Steer, tuned.Steer);
  EXPECT_FLOAT_EQ(copied.AddedGravity, tuned.AddedGravity);
  EXPECT_FLOAT_EQ(hub->kartAnimation->maxSteeringAngle, 25.0f);
  EXPECT_EQ(hub->keyboardInput->eInputType, source.hub->keyboardInput->eInputType);

  // Every reference of the new car's models points into the new car.
  KartDriveModel* model = hub->kartDriveModel.Get();
  EXPECT_TRUE(Inside(car, model->centerOfMass.Get()));
  for (const auto& nozzle : model->nozzles) EXPECT_TRUE(Inside(car, nozzle->transform()));
  // The first and the last wheel stand for the four; the wiring test goes through each of them.
  for (const KartAnimation::Wheel* w :
       {&hub->kartAnimation->frontLeftWheel, &hub->kartAnimation->rearRightWheel}) {
    EXPECT_TRUE(Inside(car, w->wheelTransform.Get()));
    EXPECT_TRUE(Inside(car, w->wheelCollider->transform()));
  }

  // The source: its own two nozzles, centre of mass, wheels and animation wiring.
  ASSERT_EQ(sourceModel->nozzles.size(), 2u);
  EXPECT_EQ(sourceModel->nozzles[0].Get(), source.nozzles[0].Get());
  EXPECT_EQ(sourceModel->nozzles[1].Get(), source.nozzles[1].Get());
  EXPECT_EQ(sourceModel->centerOfMass.Get(), source.centerOfMass);
  EXPECT_EQ(sourceModel->frontLeftWheel.Get(), source.wheels[0]);
  EXPECT_EQ(sourceModel->rearRightWheel.Get(), source.wheels[3]);
  EXPECT_EQ(sourceAnimation->kartController.Get(), sourceModel);
  EXPECT_EQ(sourceAnimation->frontLeftWheel.wheelTransform.Get(), source.meshes[0]);
  EXPECT_EQ(sourceAnimation->rearRightWheel.wheelCollider.Get(), source.wheels[3]);
  EXPECT_FLOAT_EQ(sourceModel->baseStats.TopSpeed, tuned.TopSpeed);
  // Four wheels, four meshes, two nozzles and the centre of mass make 11, so nothing was moved out
  // of the source kart or added to it.
  EXPECT_EQ(source.hub->transform()->childCount(), 11);
}

// Parts built by code cannot be copied: each is logged and the car is built without it.
TEST_F(EditorCarSetupTest, PartsThatCannotBeCopiedAreLoggedAndLeftOut) {
  // Made directly and not from a template, so there is nothing to instantiate a copy from. It
  // stands where the model's own front left wheel is.
  GameObject* plainWheel = Child(model.root, "PlainWheel", {-0.6f, 0.25f, 0.8f});
  GameObject* plainWing = Child(model.root, "PlainWing");
  // With an animator on it, the wing can only be left out because it cannot be copied, not because
  // the animator is missing.
  plainWing->AddComponent<engine::Animator>();
  setup->_objWheelFL = plainWheel;
  setup->_objWingLeft = plainWing;
  // An absent wing takes another path than one that cannot be copied and has a message of its own,
  // counted separately below.
  setup->_objWingRight = nullptr;

  CarReferent_Kart* hub = Generate();
  ASSERT_NE(hub, nullptr);
  // One for the wheel and one for the left wing.
  EXPECT_EQ(log.CountContaining("cannot be copied"), 2);
  EXPECT_EQ(log.CountContaining("no right wing"), 1);
  EXPECT_FALSE(hub->animWingLeft || hub->animWingRight);
  Transform* wheel = hub->transform()->Find("Wheel and Col parent/Wheel Front Left");
  ASSERT_NE(wheel, nullptr);
  // Only the visible copy is missing. The wheel object and its collider are still built and wired,
  // so the animation entry has a collider but no transform.
  EXPECT_EQ(wheel->childCount(), 0);
  EXPECT_FALSE(hub->kartAnimation->frontLeftWheel.wheelTransform);
  EXPECT_EQ(hub->kartAnimation->frontLeftWheel.wheelCollider.Get(),
            wheel->gameObject()->GetComponent<engine::WheelCollider>());
  // One wheel that fails does not stop the others from getting their copies.
  EXPECT_TRUE(hub->kartAnimation->frontRightWheel.wheelTransform);

  // Without a model there is nothing to build.
  auto* empty = GameObject::Create("Empty")->AddComponent<EditorCarSetup>();
  // TryAutoFillReferences has not been called on this one, so it holds no model, and the call must
  // end with a log line.
  empty->GenerateCarObj();
  EXPECT_EQ(log.CountContaining("no car model"), 1);
}

}  // namespace
}  // namespace kart::testing
