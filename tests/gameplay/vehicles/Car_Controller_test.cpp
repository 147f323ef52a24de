// The car's event controller: wrong-way detection and its marker bookkeeping, booster routing,
// nitro routing with the retry while the car is inactive, the nitro end on a death, and the
// contact effect of the trigger box.

#include "gameplay/vehicles/Car_Controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ListenerIndex.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/data/WorldDataDynamic.h"
#include "game/flow/AudioSourceController.h"
#include "game/flow/GM_Sound.h"
#include "gameplay/pool/PoolObjects.h"
#include "gameplay/pool/RecycleObject.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/vehicles/ColliderContacter3D.h"
#include "gameplay/vehicles/MapWayDirection.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::GameObject;
using engine::Runner;

// Counts the end-of-nitro routine runs.
class CountingController : public Car_Controller {
 public:
  // Incremented inside the coroutine body, so it counts routines that really began to run. The
  // override never calls the base, which leaves the base's own end-of-nitro steps out of these
  // tests.
  int normalRuns = 0;
  engine::Routine IENosChangeToNormal() override {
    ++normalRuns;
    co_return;
  }
};

// Builds a car from real components and drives it through the hub's events, as the game would. The
// tests read the results from the controller's fields and from the two recorders, wrongWay and
// nos.
class CarControllerTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub = kart::testing::CreateGameManager()->actions.Get();
    // Both recorders subscribe before the car exists. The controller raises its first wrong-way
    // value during the run at the end of SetUp, and a later subscription would miss it.
    hub->OnWrongWayChangeTo +=
        engine::Event<bool>::Handler::Lambda([this](bool w) { wrongWay.push_back(w); });
    hub->OnNosStateChange += engine::Event<ENosState, ENosState>::Handler::Lambda(
        [this](ENosState from, ENosState to) { nos.emplace_back(from, to); });

    car = GameObject::Create("Car");
    body = car->AddComponent<engine::Rigidbody>();
    solid = car->AddComponent<engine::BoxCollider>();
    GameObject* box = GameObject::Create("[Cube] Trigger Box", car->transform());
    relay = box->AddComponent<ColliderContacter3D>();
    // The references are filled in before the controller is added, so they are in place when it
    // starts and hooks its handler onto the relay.
    referent = car->AddComponent<CarReferent>([&](CarReferent& r) {
      r.eCarPack = ECarPack::Prometheus;
      r.rb = body;
      r.col = solid;
      r.colliderTrigger = relay;
    });
    controller = car->AddComponent<CountingController>();
    Runner::RunFor(0.05f);  // started, and at least one physics step
  }

  // A marker whose forward axis is at `yawDegrees` from the car's (which faces +z).
  MapWayDirection* Marker(float yawDegrees) {
    GameObject* go = GameObject::Create("MapWayDirection_0");
    const double r = yawDegrees * 3.14159265358979323846 / 180.0;
    // Yaw is measured from +z towards +x: 0 gives (0, 0, 1), 90 gives about (1, 0, 0) and 180
    // about (0, 0, -1). The angle to a car facing +z is therefore the yaw itself for values from 0
    // to 180.
    go->transform()->set_forward(
        engine::Vector3(static_cast<float>(std::sin(r)), 0, static_cast<float>(std::cos(r))));
    return go->AddComponent<MapWayDirection>();
  }

  GM_Action* hub = nullptr;
  GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::BoxCollider* solid = nullptr;
  ColliderContacter3D* relay = nullptr;
  CarReferent* referent = nullptr;
  CountingController* controller = nullptr;
  // Holds each value raised since SetUp, including the first false, so expected lists have to
  // begin with it.
  std::vector<bool> wrongWay;
  std::vector<std::tuple<ENosState, ENosState>> nos;
};

// Four markers lead to two further events. 89.9 keeps false and raises nothing, 90.1 raises true,
// 180 keeps true silently, and 0 raises false.
TEST_F(CarControllerTest, WrongWayIsBeyondTheThresholdAndOnlyChangesAreRaised) {
  EXPECT_EQ(wrongWay, std::vector<bool>{false});  // the first step passes its value
  struct Case {
    float yaw;
    bool wrong;
  };
  for (Case c : {Case{89.9f, false}, Case{90.1f, true}, Case{180.0f, true}, Case{0.0f, false}}) {
    hub->OnCarReachMapWayDirection(Marker(c.yaw));
    Runner::RunFor(0.05f);
    EXPECT_EQ(controller->bIsWrongWay, c.wrong) << c.yaw;
    // The tolerance of 0.01 is a tenth of the distance between 89.9 or 90.1 and 90, so a passing
    // angle is surely on the intended side.
    EXPECT_NEAR(controller->fAngle, c.yaw, 0.01f) << c.yaw;
  }
  // More steps with the same marker: a controller that raised its value on each step would
  // lengthen the list here.
  Runner::RunFor(0.1f);
  EXPECT_EQ(wrongWay, (std::vector<bool>{false, true, false}));
}

// Transforms round their axes, so the boundary is shown on exact axes: an angle equal to the
// threshold is not wrong way.
TEST_F(CarControllerTest, AnAngleEqualToTheThresholdIsNotWrongWay) {
  EXPECT_EQ(Car_Controller::AngleBetween({0, 0, 1}, {1, 0, 0}), 90.0f);
  hub->OnCarReachMapWayDirection(Marker(0));
  // With the angle exactly 0, a threshold of 0 tests equality, and the result must be false.
  // Moving the threshold to -0.01 makes the same angle greater and flips the result. No new marker
  // is sent in between, so the comparison has to read the threshold again on a later step.
  controller->fAngleWongWay = 0.0f;
  Runner::RunFor(0.05f);
  EXPECT_EQ(controller->fAngle, 0.0f);
  EXPECT_FALSE(controller->bIsWrongWay);
  controller->fAngleWongWay = -0.01f;
  Runner::RunFor(0.05f);
  EXPECT_TRUE(controller->bIsWrongWay);
}

// A zero vector has no direction and no length to divide by, so the expected result is a plain 0
// and not NaN. The second pair has lengths 2 and 3, which shows that the inputs need not be
// normalized.
TEST_F(CarControllerTest, AngleOfANullDirectionIsZero) {
  EXPECT_EQ(Car_Controller::AngleBetween({0, 0, 0}, {0, 0, 1}), 0.0f);
  EXPECT_NEAR(Car_Controller::AngleBetween({0, 0, 2}, {0, 0, -3}), 180.0f, 1e-4f);
}

TEST_F(CarControllerTest, TheFirstMarkerAfterAFlagIsWhereTheCarComparesAfterADeath) {
  MapWayDirection* first = Marker(0);
  MapWayDirection* second = Marker(180);
  hub->OnCarReachMapWayDirection(first);
  hub->OnCarReachMapWayDirection(second);
  // The second marker replaces the current one but not the cached one, which stays at the first
  // marker reached until a flag clears it.
  EXPECT_EQ(controller->_mapWPCache.Get(), first);
  EXPECT_EQ(controller->_mapWayDirectionCurrent.Get(), second);
  Runner::RunFor(0.05f);
  // The flag has to be true at this point, because the marker at 180 is the one being compared.
  // After the death the current marker goes back to the one at 0.
  ASSERT_TRUE(controller->bIsWrongWay);

  hub->OnPlayerDie();
  EXPECT_EQ(controller->_mapWayDirectionCurrent.Get(), first);

  // A flag clears the cache; a death before the next marker leaves no marker, and the warning
  // keeps its last value.
  hub->OnCarReachMapWayDirection(second);
  // Lets the controller compare against the marker at 180 again, so the value that must survive
  // the next death is known to be true.
  Runner::RunFor(0.05f);
  hub->OnPlayerReachCheckPoint(nullptr, nullptr);
  EXPECT_FALSE(controller->_mapWPCache);
  hub->OnPlayerDie();
  EXPECT_FALSE(controller->_mapWayDirectionCurrent);
  // These steps run with no current marker. They must neither fail on the empty reference nor
  // reset the flag to false.
  Runner::RunFor(0.1f);
  EXPECT_TRUE(controller->bIsWrongWay);
}

// No step runs between the death and the checks, so the state change and the routine's start both
// have to happen inside the event call. A single entry in nos and a single run also rule out the
// nitro being ended twice.
TEST_F(CarControllerTest, DeathEndsNitroAtOnce) {
  hub->OnPlayerDie();
  ASSERT_EQ(nos.size(), 1u);
  EXPECT_EQ(nos[0], std::make_tuple(ENosState::None, ENosState::Charging));
  EXPECT_EQ(controller->normalRuns, 1);
}

// The state being left is Full in each case, so the outcome depends on the new state alone: None
// and Charging start the end routine, Full and Running do not.
TEST_F(CarControllerTest, NitroRouting) {
  struct Case {
    ENosState to;
    int normalRuns;
  };
  for (Case c : {Case{ENosState::None, 1}, Case{ENosState::Charging, 1}, Case{ENosState::Full, 0},
                 Case{ENosState::Running, 0}}) {
    // One controller serves all the cases, so the count starts again from 0 for each.
    controller->normalRuns = 0;
    hub->OnNosStateChange(ENosState::Full, c.to);
    EXPECT_EQ(controller->normalRuns, c.normalRuns) << engine::EnumName(c.to);
  }
}

// The end request arrives while the car can't run the routine and must not be lost. Half a second
// inactive gives 0 runs, and within 0.25 s of activation there is exactly 1. The extra second at
// the end shows that the retry stops once it has succeeded.
TEST_F(CarControllerTest, NitroEndingWhileInactiveRetriesUntilTheCarIsActive) {
  car->SetActive(false);
  hub->OnNosStateChange(ENosState::Running, ENosState::None);
  Runner::RunFor(0.5f);
  EXPECT_EQ(controller->normalRuns, 0);
  car->SetActive(true);
  Runner::RunFor(0.25f);
  EXPECT_EQ(controller->normalRuns, 1);
  Runner::RunFor(1.0f);
  EXPECT_EQ(controller->normalRuns, 1);
}

TEST_F(CarControllerTest, ThePendingNitroRetryEndsWithTheController) {
  car->SetActive(false);
  hub->OnNosStateChange(ENosState::Running, ENosState::None);
  // The car is never made active again, so the retry is still waiting when the destruction takes
  // effect.
  engine::Destroy(car);
  Runner::RunFor(1.0f);  // a retry on a destroyed controller would crash here under ASan
  SUCCEED();
}

// Start and Stop switch four things together. A kinematic body no longer answers to gravity or
// forces, and with the solid collider and the relay off as well, the flying car neither pushes
// against obstacles nor reports them.
TEST_F(CarControllerTest, FlyMakesTheBodyKinematicWithoutContactsAndStopRestoresIt) {
  hub->OnPlayerUseItem(EItemType::Fly, EItemAction::Start);
  EXPECT_FALSE(body->useGravity());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(relay->enabled());
  EXPECT_FALSE(solid->enabled());
  hub->OnPlayerUseItem(EItemType::Fly, EItemAction::Stop);
  EXPECT_TRUE(body->useGravity());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(relay->enabled());
  EXPECT_TRUE(solid->enabled());
}

TEST_F(CarControllerTest, FlyOnACompactCarChangesNothingInTheBase) {
  // The pack is changed after the controller has started, so the handler must look it up when the
  // item is used and not keep a value from its start.
  referent->eCarPack = ECarPack::TCCA;
  hub->OnPlayerUseItem(EItemType::Fly, EItemAction::Start);
  EXPECT_TRUE(body->useGravity());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(solid->enabled());
}

TEST_F(CarControllerTest, AnUnknownBoosterActionIsOutOfRange) {
  const auto bad = static_cast<EItemAction>(7);
  for (EItemType item : {EItemType::Fly, EItemType::Gravity}) {
    try {
      // Called directly and not through the hub, so the exception comes straight back to this try
      // block. It is caught by hand because the message has to be checked for the argument's name
      // as well.
      controller->OnPlayerUseItem(item, bad);
      ADD_FAILURE() << "no error for " << engine::EnumName(item);
    } catch (const engine::ArgumentOutOfRangeException& e) {
      EXPECT_NE(std::string(e.what()).find("action"), std::string::npos);
    }
  }
  // The same bad action with NOS is accepted, so the range check belongs to the Fly and Gravity
  // branches and not to the handler's entry.
  EXPECT_NO_THROW(controller->OnPlayerUseItem(EItemType::NOS, bad));
}

// The hub goes first: the controller's teardown then finds no game manager and returns before
// it removes its handler from the trigger relay. The handler goes with the controller anyway,
// and the relay's next trigger reaches nobody.
TEST_F(CarControllerTest, ControllerEndingAfterTheHubLeavesNothingOnTheTriggerRelay) {
  // Confirms that the handler was attached in the first place; without this the zero count further
  // down would prove nothing.
  ASSERT_EQ(relay->OnActionTriggerEnter.Count(), 1u);
  // The handle is copied while the controller still exists, because it is needed to query the
  // index after the controller's destruction.
  const engine::ObjectHandle controllerHandle = controller->handle();
  engine::DestroyImmediate(hub->gameObject());
  engine::DestroyImmediate(controller);
  EXPECT_EQ(relay->OnActionTriggerEnter.Count(), 0u);
  EXPECT_EQ(engine::ListenerIndex::LinkCount(controllerHandle), 0u);
  // The relay is triggered after this step on purpose: a handler left behind would now run on
  // released memory.
  Runner::Step(0.02f);  // the controller's memory is released
  EXPECT_NO_THROW(relay->OnActionTriggerEnter(solid));
}

// The contact effect: a car standing still (kinematic) at the origin in a Running world, with a
// sound part that knows the impact sound and a pool holding the effect template. Obstacles are
// static boxes made where they overlap the 2 x 1 x 4 trigger box, whose centre is 0.5 above
// the car's.
class ContactEffectTest : public CarControllerTest {
 protected:
  using WorldManager = Gameplay::Elements::Gate::WorldManager;
  using EWorldState = Gameplay::Elements::Gate::EWorldState;
  using RecycleObject = CustomExtension::Generic::RecycleObject;

  // The base fixture comes first because the parts below attach to its hub, car, relay and
  // referent. The closing step lets everything start before a test places an obstacle.
  void SetUp() override {
    CarControllerTest::SetUp();
    // A flag wakes against the saved record.
    auto record = std::make_unique<Data::UserLocalData>();
    record->worldDynamicDataCurrentValue = std::make_shared<Data::WorldDataDynamic>();
    Data::UserLocalData::SetInstance(std::move(record));

    body->set_isKinematic(true);
    car->transform()->set_position(engine::Vector3::zero());
    // With the size set below, the box spans x -1 to 1, y 0 to 1 and z -2 to 2 in world space.
    relay->transform()->set_localPosition({0, 0.5f, 0});
    referent->colTrigger =
        relay->gameObject()->AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
          c.set_isTrigger(true);
          c.set_size({2, 1, 4});
        });

    engine::Templates::Register("ContactEffectTest/Player", [](GameObject& root) {
      auto* source = root.AddComponent<engine::AudioSource>();
      root.AddComponent<AudioSourceController>(
          [&](AudioSourceController& c) { c._audioSource = source; });
    });
    sound = GameObject::Create("GM_Sound")->AddComponent<GM_Sound>([](GM_Sound& s) {
      s._bTestMode = true;
      s._listAudioClipSound = {
          {EAudioSound::SFX_CollisionImpact, {engine::AudioClip::Create("impact", 0.5f)}, 1.0f}};
      s._audioSourceSoundController = engine::Templates::Find("ContactEffectTest/Player");
    });
    hub->GetComponent<GM>()->sound = sound;

    GameObject::Create("Pool")->AddComponent<CustomExtension::Generic::PoolObjects>();
    const engine::Template* spark = engine::Templates::Register(
        "ContactEffectTest/Spark", [](GameObject& root) { root.AddComponent<RecycleObject>(); });
    GameObject* templates = GameObject::Create("Templates");
    // The inactive parent keeps the effect template out of play. Tests that expect Sparks() to be
    // empty rely on the template itself not being counted.
    templates->SetActive(false);
    GameObject* sparkTemplate = engine::Instantiate(*spark, templates->transform());
    // The name given to the copy is what Sparks() looks for through OriginalName(), so the two
    // strings must match.
    sparkTemplate->set_name("Spark");
    controller->_recyclePrefabContactVFX = sparkTemplate->GetComponent<RecycleObject>();

    // The generator and the world are both disabled and serve just as holders of state: the
    // generator points to the current world, and the world carries the state that the contact
    // effect depends on.
    loader = GameObject::Create("LevelGenerator")
                 ->AddComponent<Gameplay::Level::LevelGenerator>(
                     [](Gameplay::Level::LevelGenerator& g) { g.set_enabled(false); });
    world = GameObject::Create("World")->AddComponent<WorldManager>([](WorldManager& w) {
      w.set_enabled(false);
      w.eWorldStateCurrent = EWorldState::Running;
    });
    loader->set_worldManagerCurrent(world);
    Runner::Step(0.02f);
  }

  // The base teardown runs while the saved record is still installed. The record is a global
  // instance, so it is cleared afterwards to keep it from reaching the next test.
  void TearDown() override {
    CarControllerTest::TearDown();
    Data::UserLocalData::SetInstance(nullptr);
  }

  // A static 2 x 2 x 2 box centred at (1.6, 0, 0): it reaches into the trigger box from x 0.6.
  static GameObject* Obstacle(const std::function<void(GameObject&)>& dress = {}) {
    GameObject* go = GameObject::Create("Obstacle");
    go->transform()->set_position({1.6f, 0, 0});
    // Dressing comes before the collider, so a tag or a flag component is already there when the
    // physics first reports the contact.
    if (dress) dress(*go);
    go->AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.set_size({2, 2, 2}); });
    return go;
  }

  // A running total for the whole test, not a count since the last step.
  int ImpactSounds() const { return sound->timesPlayed(EAudioSound::SFX_CollisionImpact); }
  static std::vector<RecycleObject*> Sparks() {
    std::vector<RecycleObject*> out;
    for (RecycleObject* r : engine::FindObjectsOfType<RecycleObject>())
      if (r->OriginalName() == "Spark") out.push_back(r);
    return out;
  }

  GM_Sound* sound = nullptr;
  Gameplay::Level::LevelGenerator* loader = nullptr;
  WorldManager* world = nullptr;
};

// The expected position is the trigger box's centre (0, 0.5, 0) clamped to the obstacle, which
// spans x 0.6 to 2.6 and y and z from -1 to 1. Only x is out of range, so the point is (0.6, 0.5,
// 0).
TEST_F(ContactEffectTest, AColliderEnteringTheTriggerBoxPlaysTheImpactAndSpawnsTheEffectOnce) {
  Obstacle();
  Runner::Step(0.02f);
  EXPECT_EQ(ImpactSounds(), 1);
  const std::vector<RecycleObject*> sparks = Sparks();
  ASSERT_EQ(sparks.size(), 1u);
  // The obstacle's point closest to the trigger box's centre.
  EXPECT_TRUE(kart::testing::Near(sparks[0]->transform()->position(), {0.6f, 0.5f, 0}, 1e-4f));

  Runner::RunFor(0.2f, 0.02f);  // staying inside is no new contact
  EXPECT_EQ(ImpactSounds(), 1);
  EXPECT_EQ(Sparks().size(), 1u);
}

// Each case changes either the obstacle or the world, never both, so a failure points to one
// condition. Counts are not reset between cases, so a stray effect in one also fails those after
// it.
TEST_F(ContactEffectTest, ContactsThatMakeNoEffect) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> dress;  // the obstacle
    std::function<void()> set;               // the world
  };
  auto flag = [](GameObject& go) {
    GameObject* red = GameObject::Create("Red", go.transform());
    GameObject* green = GameObject::Create("Green", go.transform());
    GameObject* arrow = GameObject::Create("Arrow", go.transform());
    go.AddComponent<Gameplay::Elements::CheckPoint>([&](Gameplay::Elements::CheckPoint& c) {
      c.roundId = 5;
      c.redFlag = red;
      c.greenFlag = green;
      c._tfArrowDirection = arrow->transform();
    });
  };
  // The returned function runs later, inside the loop, so it captures the state by value; a
  // reference to the parameter would be dangling by then.
  auto state = [this](EWorldState s) { return [this, s] { world->eWorldStateCurrent = s; }; };
  const Case cases[] = {
      {"a flag", flag, {}},
      {"another part of a car", [](GameObject& go) { go.set_tag("Player"); }, {}},
      {"no world", {}, [this] { loader->set_worldManagerCurrent(nullptr); }},
      {"world preparing", {}, state(EWorldState::Prepare)},
      {"world completed", {}, state(EWorldState::Completed)},
      {"world in no state", {}, state(EWorldState::None)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is changed before the obstacle appears, because the contact is judged in the step
    // right after.
    if (c.set) c.set();
    GameObject* obstacle = Obstacle(c.dress);
    Runner::Step(0.02f);
    EXPECT_EQ(ImpactSounds(), 0);
    EXPECT_TRUE(Sparks().empty());
    // Removed at once, and followed by a step of its own below, so that the next obstacle in the
    // same place counts as a new contact and not as a continued one.
    engine::DestroyImmediate(obstacle);
    world->eWorldStateCurrent = EWorldState::Running;
    loader->set_worldManagerCurrent(world);
    Runner::Step(0.02f);
  }
  // The same obstacle, plain, in the restored Running world.
  Obstacle();
  Runner::Step(0.02f);
  // The control for the zeros above: the same setup does produce a sound once no blocking
  // condition holds.
  EXPECT_EQ(ImpactSounds(), 1);
}

TEST_F(ContactEffectTest, NoEffectOnceTheGameManagerIsGone) {
  // The sound part is an object of its own, so it can still be asked for its count after the hub
  // is gone.
  engine::DestroyImmediate(hub->gameObject());
  Obstacle();
  Runner::Step(0.02f);
  EXPECT_EQ(ImpactSounds(), 0);
  EXPECT_TRUE(Sparks().empty());
}

}  // namespace
