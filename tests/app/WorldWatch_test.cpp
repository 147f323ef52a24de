// What the account tells of the sample worlds' obstacles and gates, on the loaded game scene: a
// collider tagged "Player" put where a piece is counts as the car touching it, and the gate is
// told of the contact as the physics engine would tell it.

#include "app/WorldWatch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/SessionAccount.h"
#include "content/worlds/layouts/ObstacleWorld.h"
#include "content/worlds/layouts/WorldLayouts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/UserLocalData.h"
#include "gameplay/world/GateToWorld.h"
#include "gameplay/world/LevelGenerator.h"
#include "tests/content/CourseSceneTest.h"
#include "tests/content/ads/PlaceholderRewardedAd.h"

namespace {

using engine::Vector3;
using Gameplay::Elements::Gate::GateToWorld;
using Gameplay::Level::LevelGenerator;

constexpr float kStep = 0.02f;

class WorldWatchTest : public kart::testing::CourseSceneTest {
 protected:
  // The saved world loads by itself; then `worldId` in its place.
  void Load(int worldId) {
    WaitForWorld();
    TakeOutTheGameCar();
    world = nullptr;
    LevelGenerator::Instance()->GenerateWorld(worldId, true);
    WaitForWorld();
  }

  // A frame with the watch's look before it.
  void Frame() {
    watch.Look(engine::Time::unscaledTime());
    engine::Runner::Step(kStep);
  }

  // Frames until the account holds `text`, for a second at most.
  bool FramesUntilTold(const std::string& text) {
    for (int i = 0; i < 50; ++i) {
      if (Told(text)) return true;
      Frame();
    }
    return Told(text);
  }
  bool Told(const std::string& text) const { return out.str().find(text) != std::string::npos; }

  // A collider of the player's kind at `at`; it stays until removed.
  engine::BoxCollider* Probe(const Vector3& at) {
    engine::GameObject* probe = engine::GameObject::Create("Probe");
    probe->set_tag("Player");
    probe->transform()->set_position(at);
    return probe->AddComponent<engine::BoxCollider>();
  }
  void Remove(engine::BoxCollider* probe) {
    engine::DestroyImmediate(probe->gameObject());
    Frame();
  }

  std::ostringstream out;
  app::SessionAccount account{out};
  app::WorldWatch watch{account};
};

TEST_F(WorldWatchTest, ObstaclesTellWhatTheCarMetAndALethalOneNamesTheDeath) {
  Load(content::kObstacleWorldId);
  Frame();
  EXPECT_TRUE(watch.HasObstacles());
  EXPECT_FALSE(watch.HasGates());
  struct Case {
    const char* piece;
    const char* told;
  };
  const Case cases[] = {
      {"TriggerAnimation", "obstacle TriggerAnimation: set off, Barrier plays Open"},
      {"Solid", "obstacle FadingWall: hit, fades away"},
      {"WayMover", "obstacle WayMover: ran into the car"},
      {"Shuttle", "obstacle Shuttle: ran into the car"},
      {"Spinner", "obstacle Spinner: ran into the car"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    const engine::GameObject* piece = engine::GameObject::Find(c.piece);
    ASSERT_NE(piece, nullptr);
    engine::BoxCollider* probe = Probe(piece->transform()->position());
    EXPECT_TRUE(FramesUntilTold(c.told)) << out.str();
    Remove(probe);
  }
  // The spikes kill through the death's line: no line of their own.
  engine::BoxCollider* probe = Probe(content::kObstacleSpikesAt);
  Frame();
  Frame();
  EXPECT_FALSE(Told("obstacle LethalSpikes")) << out.str();
  EXPECT_EQ(watch.LethalNear(content::kObstacleSpikesAt + Vector3(0, 0.5f, 1.5f)), "LethalSpikes");
  EXPECT_EQ(watch.LethalNear({0, 0.5f, 100}), "");
  Remove(probe);
  // Knocked loose is told once, however it came loose.
  engine::GameObject* crate = engine::GameObject::Find("PushableCrate");
  ASSERT_NE(crate, nullptr);
  crate->GetComponent<engine::Rigidbody>()->set_isKinematic(false);
  Frame();
  Frame();
  EXPECT_EQ(account.counts().obstacles, 6) << out.str();
  EXPECT_TRUE(Told("obstacle PushableCrate: knocked loose")) << out.str();
}

class LockedGateWatch : public WorldWatchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LockedGateWatch, AGateToALockedWorldTellsItsAdAndItsOutcomeAndIgnoresContactsMeanwhile) {
  const bool watched = GetParam();
  Load(content::kHubWorldId);
  Brix::AdUnitmoduleReward_Base* ad = kart::testing::PlaceholderRewardedAd(kStep);
  ASSERT_NE(ad, nullptr);
  GateToWorld* locked = nullptr;
  GateToWorld* open = nullptr;
  for (GateToWorld* gate : engine::FindObjectsOfType<GateToWorld>()) {
    if (gate->WorldId() == 3) locked = gate;
    if (gate->WorldId() == 1) open = gate;
  }
  ASSERT_TRUE(locked && open);
  ASSERT_FALSE(Data::UserLocalData::Instance()->GetWorldUnlockedState(3));
  Frame();
  EXPECT_FALSE(watch.HasObstacles());
  EXPECT_TRUE(watch.HasGates());

  engine::BoxCollider* probe = Probe(locked->transform()->position() + Vector3(0, 1, -0.6f));
  engine::Collision contact;
  contact.collider = probe;
  locked->OnCollisionEnter(contact);
  EXPECT_TRUE(FramesUntilTold("gate to world 3: touched, the world is locked, a rewarded ad shown"))
      << out.str();
  ASSERT_TRUE(kart::testing::AdOnScreen(ad));
  Remove(probe);
  // Another gate touched while the ad is on screen asks for nothing.
  probe = Probe(open->transform()->position() + Vector3(0, 1, -0.6f));
  contact.collider = probe;
  open->OnCollisionEnter(contact);
  EXPECT_TRUE(
      FramesUntilTold("gate to world 1: touched while a load or an ad is under way, ignored"))
      << out.str();
  Remove(probe);

  kart::testing::EndAd(ad, watched);
  EXPECT_TRUE(
      FramesUntilTold(watched ? "gate to world 3: the rewarded ad was watched, loading the world"
                              : "gate to world 3: the rewarded ad was not watched, the world "
                                "stays locked"))
      << out.str();
  EXPECT_EQ(account.counts().gates, 3) << out.str();
}

INSTANTIATE_TEST_SUITE_P(WatchedOrClosed, LockedGateWatch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Watched" : "Closed"; });

}  // namespace
