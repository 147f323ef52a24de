// Whole-scene tests of the gate hub on real physics: the sample car driven into a gate travels
// to the gate's world, at once when the world is unlocked and only after a rewarded ad watched
// to the end when it is locked; contacts that must not open a gate do not.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "content/cars/PrometheusCarContent.h"
#include "content/worlds/layouts/WorldLayouts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/world/GateToWorld.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/CourseSceneTest.h"
#include "tests/content/ads/PlaceholderRewardedAd.h"

namespace {

using engine::Vector3;
using Gameplay::Elements::Gate::GateToWorld;
using Gameplay::Level::LevelGenerator;

constexpr float kStep = 0.02f;
constexpr int kUnlockedWorld = 2;
constexpr int kLockedWorld = 3;

class GateHub : public kart::testing::CourseSceneTest {
 protected:
  void SetUp() override {
    CourseSceneTest::SetUp();
    WaitForWorld();  // the saved world loads by itself
    TakeOutTheGameCar();
    // As after the first world: the second is open, the third still locked.
    Record().UnlockWorld(kUnlockedWorld);
    world = nullptr;
    LevelGenerator::Instance()->GenerateWorld(content::kHubWorldId, true);
    WaitForWorld();
    ASSERT_EQ(LoadedWorldId(), content::kHubWorldId);
    for (GateToWorld* gate : engine::FindObjectsOfType<GateToWorld>())
      gates[gate->WorldId()] = gate;
    ASSERT_EQ(gates.size(), 3u);
    ad = kart::testing::PlaceholderRewardedAd(kStep);
    ASSERT_NE(ad, nullptr);
    log.Clear();
  }

  static Data::UserLocalData& Record() { return *Data::UserLocalData::Instance(); }
  static int LoadedWorldId() {
    const auto& data = LevelGenerator::Instance()->lastDataWorld;
    return data ? data->id : -1;
  }
  int Loads() const { return log.CountContaining("LevelGenerator -> GenerateWorld : level"); }

  // The sample car 8 m in front of the gate, facing it, driving at it until `done` or 5 s.
  void DriveInto(GateToWorld* gate, const std::function<bool()>& done) {
    const engine::Template* car = engine::Templates::Find(content::kPrometheusCarTemplate);
    ASSERT_NE(car, nullptr);
    const Vector3 at = gate->transform()->position() - Vector3(0, 0, 8);
    engine::GameObject* root =
        engine::Instantiate(*car, at + Vector3(0, content::kPrometheusRideHeight + 0.05f, 0),
                            engine::Quaternion::identity());
    ASSERT_NE(root, nullptr);
    hub = root->GetComponent<CarReferent_Prometheus>();
    engine::Runner::RunFor(0.5f, kStep);  // settles on its springs
    actions->OnInputHoldingChange(EDirection::Up, true);
    engine::Runner::RunUntil(done, 5.0f, kStep);
    actions->OnInputHoldingChange(EDirection::Up, false);
  }

  // A contact with the car's body collider (or, without a car, a collider tagged "Player"), as
  // the physics engine reports it.
  engine::Collision PlayerContact() {
    engine::Collision contact;
    if (hub) {
      contact.collider = hub->col.Get();
    } else {
      engine::GameObject* probe = engine::GameObject::Create("Probe");
      probe->set_tag("Player");
      probe->transform()->set_position({0, 100, 0});
      contact.collider = probe->AddComponent<engine::BoxCollider>();
    }
    return contact;
  }

  std::map<int, GateToWorld*> gates;
  Brix::AdUnitmoduleReward_Base* ad = nullptr;
  CarReferent_Prometheus* hub = nullptr;
};

TEST_F(GateHub, TheCarDrivenIntoAnUnlockedWorldsGateLoadsItWithoutAnAd) {
  world = nullptr;
  DriveInto(gates.at(kUnlockedWorld), [this] { return world != nullptr; });
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(LoadedWorldId(), kUnlockedWorld);
  EXPECT_EQ(Record().WorldDynamicDataCurrent()->iWorldId, kUnlockedWorld);
  EXPECT_EQ(Loads(), 1);  // every collider of the car touches the gate; one load
  EXPECT_FALSE(kart::testing::AdOnScreen(ad));
}

class LockedGate : public GateHub, public ::testing::WithParamInterface<bool> {};

TEST_P(LockedGate, ALockedWorldLoadsOnlyAfterTheRewardedAdIsWatchedToTheEnd) {
  const bool watched = GetParam();
  GateToWorld* gate = gates.at(kLockedWorld);
  DriveInto(gate, [this] { return kart::testing::AdOnScreen(ad); });
  ASSERT_TRUE(kart::testing::AdOnScreen(ad));
  // Busy with its ad: another contact asks for nothing more.
  gate->OnCollisionEnter(PlayerContact());
  EXPECT_EQ(log.CountContaining("AdBridge Call Show Ad Reward!"), 1);
  EXPECT_EQ(Loads(), 0);

  world = nullptr;
  kart::testing::EndAd(ad, watched);
  engine::Runner::RunUntil([this] { return world != nullptr; }, 3.0f, kStep);
  EXPECT_EQ(world != nullptr, watched);
  EXPECT_EQ(LoadedWorldId(), watched ? kLockedWorld : content::kHubWorldId);
  EXPECT_EQ(Record().GetWorldUnlockedState(kLockedWorld), watched);
  EXPECT_EQ(Loads(), watched ? 1 : 0);
  if (watched) return;
  // Not watched: the next bump asks the ad facade again.
  const int asked = log.CountContaining("AdBridge Call Show Ad Reward!");
  gate->OnCollisionEnter(PlayerContact());
  EXPECT_EQ(log.CountContaining("AdBridge Call Show Ad Reward!"), asked + 1);
}

INSTANTIATE_TEST_SUITE_P(WatchedOrClosed, LockedGate, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Watched" : "Closed"; });

TEST_F(GateHub, TheAdTravelsToTheWorldAskedForEvenWhenTheGateIsGoneBeforeTheAdEnds) {
  GateToWorld* gate = gates.at(kLockedWorld);
  DriveInto(gate, [this] { return kart::testing::AdOnScreen(ad); });
  ASSERT_TRUE(kart::testing::AdOnScreen(ad));
  gate->worldId = 1;
  engine::DestroyImmediate(gate->gameObject());
  world = nullptr;
  kart::testing::EndAd(ad, true);
  engine::Runner::RunUntil([this] { return world != nullptr; }, 3.0f, kStep);
  EXPECT_EQ(LoadedWorldId(), kLockedWorld);
}

TEST_F(GateHub, ABoxThatIsNotThePlayerPushedIntoAGateOpensNothing) {
  engine::GameObject* box = engine::GameObject::Create("Crate");
  box->transform()->set_position(gates.at(kUnlockedWorld)->transform()->position() +
                                 Vector3(0, 1, -4));
  box->AddComponent<engine::BoxCollider>();
  box->AddComponent<engine::Rigidbody>()->set_velocity({0, 0, 10});
  bool touched = false;
  // The crate reaches the gate: it stops against it.
  engine::Runner::RunUntil(
      [&] {
        touched = box->GetComponent<engine::Rigidbody>()->velocity().z < 1.0f;
        return touched;
      },
      2.0f, kStep);
  engine::Runner::RunFor(0.5f, kStep);
  EXPECT_TRUE(touched);
  EXPECT_EQ(Loads(), 0);
  EXPECT_EQ(LoadedWorldId(), content::kHubWorldId);
}

// Contacts a gate must ignore, each leaving the hub loaded and showing no ad.
TEST_F(GateHub, IgnoredContactsLoadNothingAndShowNoAd) {
  struct Case {
    const char* name;
    std::function<void(GateToWorld&)> arrange;
    const char* logged;
  };
  const Case cases[] = {
      {"coming soon", [](GateToWorld& g) { g.IsWorldCommingSoon = true; }, ""},
      {"disabled", [](GateToWorld& g) { g.set_enabled(false); }, ""},
      {"no saved row", [](GateToWorld& g) { g.worldId = 42; },
       "GateToWorld -> OnCollisionEnter : the world 42 has no saved row"},
      {"a load in flight", [](GateToWorld&) { LevelGenerator::Instance()->GenerateWorld(1, true); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GateToWorld* gate = engine::GameObject::Create("Gate")->AddComponent<GateToWorld>();
    gate->worldId = kUnlockedWorld;
    c.arrange(*gate);
    const int loadsBefore = Loads();
    gate->OnCollisionEnter(PlayerContact());
    EXPECT_FALSE(kart::testing::AdOnScreen(ad));
    EXPECT_EQ(Loads(), loadsBefore);
    if (*c.logged) {
      EXPECT_EQ(log.CountContaining(c.logged), 1);
    }
  }
}

}  // namespace
