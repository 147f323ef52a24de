// The car's event controller: wrong-way detection and its marker bookkeeping, booster routing,
// nitro routing with the retry while the car is inactive, and the nitro end on a death.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/vehicles/Car_Controller.h"
#include "gameplay/vehicles/ColliderContacter3D.h"
#include "gameplay/vehicles/MapWayDirection.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Runner;

// Counts the end-of-nitro routine runs.
class CountingController : public Car_Controller {
 public:
  int normalRuns = 0;
  engine::Routine IENosChangeToNormal() override {
    ++normalRuns;
    co_return;
  }
};

class CarControllerTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* gmObject = GameObject::Create("GM");
    hub = gmObject->AddComponent<GM_Action>();
    gmObject->AddComponent<GM>([&](GM& g) { g.actions = hub; });
    hub->OnWrongWayChangeTo +=
        engine::Event<bool>::Handler::Lambda([this](bool w) { wrongWay.push_back(w); });
    hub->OnNosStateChange += engine::Event<ENosState, ENosState>::Handler::Lambda(
        [this](ENosState from, ENosState to) { nos.emplace_back(from, to); });

    car = GameObject::Create("Car");
    body = car->AddComponent<engine::Rigidbody>();
    solid = car->AddComponent<engine::BoxCollider>();
    GameObject* box = GameObject::Create("[Cube] Trigger Box", car->transform());
    relay = box->AddComponent<ColliderContacter3D>();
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
  std::vector<bool> wrongWay;
  std::vector<std::tuple<ENosState, ENosState>> nos;
};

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
    EXPECT_NEAR(controller->fAngle, c.yaw, 0.01f) << c.yaw;
  }
  Runner::RunFor(0.1f);
  EXPECT_EQ(wrongWay, (std::vector<bool>{false, true, false}));
}

// Transforms round their axes, so the boundary is shown on exact axes: an angle equal to the
// threshold is not wrong way.
TEST_F(CarControllerTest, AnAngleEqualToTheThresholdIsNotWrongWay) {
  EXPECT_EQ(Car_Controller::AngleBetween({0, 0, 1}, {1, 0, 0}), 90.0f);
  hub->OnCarReachMapWayDirection(Marker(0));
  controller->fAngleWongWay = 0.0f;
  Runner::RunFor(0.05f);
  EXPECT_EQ(controller->fAngle, 0.0f);
  EXPECT_FALSE(controller->bIsWrongWay);
  controller->fAngleWongWay = -0.01f;
  Runner::RunFor(0.05f);
  EXPECT_TRUE(controller->bIsWrongWay);
}

TEST_F(CarControllerTest, AngleOfANullDirectionIsZero) {
  EXPECT_EQ(Car_Controller::AngleBetween({0, 0, 0}, {0, 0, 1}), 0.0f);
  EXPECT_NEAR(Car_Controller::AngleBetween({0, 0, 2}, {0, 0, -3}), 180.0f, 1e-4f);
}

TEST_F(CarControllerTest, TheFirstMarkerAfterAFlagIsWhereTheCarComparesAfterADeath) {
  MapWayDirection* first = Marker(0);
  MapWayDirection* second = Marker(180);
  hub->OnCarReachMapWayDirection(first);
  hub->OnCarReachMapWayDirection(second);
  EXPECT_EQ(controller->_mapWPCache.Get(), first);
  EXPECT_EQ(controller->_mapWayDirectionCurrent.Get(), second);
  Runner::RunFor(0.05f);
  ASSERT_TRUE(controller->bIsWrongWay);

  hub->OnPlayerDie();
  EXPECT_EQ(controller->_mapWayDirectionCurrent.Get(), first);

  // A flag clears the cache; a death before the next marker leaves no marker, and the warning
  // keeps its last value.
  hub->OnCarReachMapWayDirection(second);
  Runner::RunFor(0.05f);
  hub->OnPlayerReachCheckPoint(nullptr, nullptr);
  EXPECT_FALSE(controller->_mapWPCache);
  hub->OnPlayerDie();
  EXPECT_FALSE(controller->_mapWayDirectionCurrent);
  Runner::RunFor(0.1f);
  EXPECT_TRUE(controller->bIsWrongWay);
}

TEST_F(CarControllerTest, DeathEndsNitroAtOnce) {
  hub->OnPlayerDie();
  ASSERT_EQ(nos.size(), 1u);
  EXPECT_EQ(nos[0], std::make_tuple(ENosState::None, ENosState::Charging));
  EXPECT_EQ(controller->normalRuns, 1);
}

TEST_F(CarControllerTest, NitroRouting) {
  struct Case {
    ENosState to;
    int normalRuns;
  };
  for (Case c : {Case{ENosState::None, 1}, Case{ENosState::Charging, 1}, Case{ENosState::Full, 0},
                 Case{ENosState::Running, 0}}) {
    controller->normalRuns = 0;
    hub->OnNosStateChange(ENosState::Full, c.to);
    EXPECT_EQ(controller->normalRuns, c.normalRuns) << engine::EnumName(c.to);
  }
}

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
  engine::Destroy(car);
  Runner::RunFor(1.0f);  // a retry on a destroyed controller would crash here under ASan
  SUCCEED();
}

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
      controller->OnPlayerUseItem(item, bad);
      ADD_FAILURE() << "no error for " << engine::EnumName(item);
    } catch (const engine::ArgumentOutOfRangeException& e) {
      EXPECT_NE(std::string(e.what()).find("action"), std::string::npos);
    }
  }
  EXPECT_NO_THROW(controller->OnPlayerUseItem(EItemType::NOS, bad));
}

}  // namespace
