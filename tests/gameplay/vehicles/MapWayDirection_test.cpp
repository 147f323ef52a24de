// Way-direction markers: the player's car entering raises the event; every marker shows which one
// was reached; the renderer is hidden outside debug mode.

#include "gameplay/vehicles/MapWayDirection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/physics/BoxCollider.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/ColliderContacter3D.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

// Checks way-direction markers, and the trigger relay ColliderContacter3D, by calling their
// trigger methods directly instead of moving bodies through physics. The fixture builds a game
// manager and listens on its hub, so each marker the event carries lands in `reached`. Tests make
// markers, run a frame, then hand them tagged colliders and compare that list and the markers'
// shared materials.
class MapWayDirectionTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub = kart::testing::CreateGameManager()->actions.Get();
    hub->OnCarReachMapWayDirection += engine::Event<MapWayDirection*>::Handler::Lambda(
        [this](MapWayDirection* m) { reached.push_back(m); });
  }

  MapWayDirection* Marker(bool debug) {
    engine::GameObject* go = engine::GameObject::Create("MapWayDirection_0");
    go->AddComponent<engine::MeshRenderer>();
    // The renderer is already on the object when the marker is added; the test then reads it back
    // through the marker's own meshRenderer field, which nothing here assigns.
    return go->AddComponent<MapWayDirection>([&](MapWayDirection& m) {
      m._bDebugMode = debug;
      m._matNormal = normal;
      m._matSelected = selected;
    });
  }

  engine::Collider* Probe(const char* tag) {
    engine::GameObject* go = engine::GameObject::Create("Probe");
    go->set_tag(tag);
    return go->AddComponent<engine::BoxCollider>();
  }

  GM_Action* hub = nullptr;
  engine::MaterialPtr normal = std::make_shared<engine::Material>("Normal", nullptr);
  engine::MaterialPtr selected = std::make_shared<engine::Material>("Selected", nullptr);
  std::vector<MapWayDirection*> reached;
};

TEST_F(MapWayDirectionTest, OnlyThePlayerRaisesTheMarkerAndMarkersShowWhichWasReached) {
  MapWayDirection* a = Marker(true);
  MapWayDirection* b = Marker(false);
  engine::Runner::Step();
  EXPECT_TRUE(a->meshRenderer->enabled());
  EXPECT_FALSE(b->meshRenderer->enabled());

  // The untagged entry goes first, while the list is still empty, so any event it raised would
  // show.
  a->OnTriggerEnter(Probe("Untagged"));
  EXPECT_TRUE(reached.empty());
  a->OnTriggerEnter(Probe("Player"));
  EXPECT_EQ(reached, std::vector<MapWayDirection*>{a});
  EXPECT_EQ(a->meshRenderer->sharedMaterial(), selected);
  EXPECT_EQ(b->meshRenderer->sharedMaterial(), normal);
  // Marker a is not entered again, so its return to the normal material has to come from b's
  // entry.
  b->OnTriggerEnter(Probe("Player"));
  EXPECT_EQ(a->meshRenderer->sharedMaterial(), normal);
  EXPECT_EQ(b->meshRenderer->sharedMaterial(), selected);
}

TEST(ColliderContacter3DTest, RelaysTriggerEntriesWithAndWithoutListeners) {
  kart::testing::ResetEngine();
  engine::GameObject* box = engine::GameObject::Create("[Cube] Trigger Box");
  auto* relay = box->AddComponent<ColliderContacter3D>();
  engine::Collider* other =
      engine::GameObject::Create("Other")->AddComponent<engine::BoxCollider>();
  EXPECT_NO_THROW(relay->OnTriggerEnter(other));
  std::vector<engine::Collider*> seen;
  // Only the exit event gets a listener, so the entry that follows must add nothing and the exit
  // exactly one collider.
  relay->OnActionTriggerExit += engine::Event<engine::Collider*>::Handler::Lambda(
      [&](engine::Collider* c) { seen.push_back(c); });
  relay->OnTriggerEnter(other);
  relay->OnTriggerExit(other);
  EXPECT_EQ(seen, std::vector<engine::Collider*>{other});
  // This test has no fixture, so it resets the engine itself, before and after, to keep its
  // objects out of other tests.
  kart::testing::ResetEngine();
}

}  // namespace
