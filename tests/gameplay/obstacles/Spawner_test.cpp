// Timed spawners: the order and timing of their spawns, and the set-ups they refuse.

#include "gameplay/obstacles/Spawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Runner;
using k3stor::Spawner;
using kart::testing::Near;
using kart::testing::SameRotation;

// Checks when, where and in what order a spawner makes its objects, by counting and inspecting the
// children of the object that carries it. Rock supplies templates and Points the matching places;
// both lists go into the spawner as it is added, and the runner then moves the clock past each due
// time. List entries are paired by index, so template i belongs to point i. Bad set-ups are
// recognised by a log line together with the absence of children.
class SpawnerTest : public kart::testing::EngineTest {
 protected:
  // The builder adds nothing, so a spawned object can be told apart only by its name and its
  // place.
  static const engine::Template* Rock(const char* name) {
    return engine::Templates::Register(name, [](engine::GameObject&) {});
  }

  // Points 0, 1, 2 at x = 0, 10, 20, point i turned i x 90 degrees about y.
  static std::vector<engine::Transform*> Points(int count) {
    // Each point differs from the others in both position and rotation, so a spawn matched with
    // the wrong index fails on either check.
    std::vector<engine::Transform*> points;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* p = engine::GameObject::Create("Point");
      p->transform()->set_position({10.0f * static_cast<float>(i), 0, 0});
      p->transform()->set_eulerAngles({0, 90.0f * static_cast<float>(i), 0});
      points.push_back(p->transform());
    }
    return points;
  }
};

TEST_F(SpawnerTest, SpawnsEachTemplateAtItsPointAfterTheDelayThenEveryInterval) {
  const std::vector<const engine::Template*> rocks = {Rock("Rock_A"), Rock("Rock_B"),
                                                      Rock("Rock_C")};
  const std::vector<engine::Transform*> points = Points(3);
  engine::GameObject* root = engine::GameObject::Create("Spawner");
  // The spawner stands 50 m away from the points: a spawn placed relative to its parent instead of
  // in world space would show up as an offset.
  root->transform()->set_position({0, 0, 50});
  Spawner* spawner = root->AddComponent<Spawner>([&](Spawner& s) {
    s.objectToSpawns = rocks;
    s.spawnPoints = points;
    s.spawnInterval = 5.0f;
    s.spawnDelay = 2.0f;
  });

  // {game time, spawns so far}: at 2, 7, 12 and 17 s.
  const std::vector<std::pair<float, int>> expected = {
      {1.9f, 0}, {2.1f, 1}, {6.9f, 1}, {7.1f, 2}, {11.9f, 2}, {12.1f, 3}, {16.9f, 3}, {17.1f, 4}};
  for (const auto& [time, count] : expected) {
    // A lambda cannot capture a structured binding before C++20, while a plain local can be
    // captured under any standard.
    const float until = time;
    Runner::RunUntil([&] { return engine::Time::time() >= until; }, 30.0f);
    EXPECT_EQ(root->transform()->childCount(), count) << "at " << time << " s";
  }
  const char* names[] = {"Rock_A(Clone)", "Rock_B(Clone)", "Rock_C(Clone)", "Rock_A(Clone)"};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* spawned = root->transform()->GetChild(i)->gameObject();
    EXPECT_EQ(spawned->name(), names[i]);
    EXPECT_TRUE(spawned->activeInHierarchy());
    // The index wraps after three, so the fourth spawn (i = 3) is checked against point 0, just as
    // its name is Rock_A again.
    EXPECT_TRUE(Near(spawned->transform()->position(), points[i % 3]->position(), 1e-4f));
    EXPECT_TRUE(SameRotation(spawned->transform()->rotation(), points[i % 3]->rotation(), 0.1f));
  }
  // The index already names the next turn: after four spawns from three entries it is 4 % 3 = 1.
  EXPECT_EQ(spawner->currentSpawnIndex, 1);
}

TEST_F(SpawnerTest, EmptyOrUnmatchedListsAreRefusedWithTheirLogLine) {
  struct Case {
    int templates;
    int points;
  };
  // Both lists empty, either one empty, and a mismatch in each direction.
  for (const Case c : {Case{0, 0}, Case{0, 2}, Case{2, 0}, Case{2, 3}, Case{3, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.templates << " templates, " << c.points << " points");
    kart::testing::ResetEngine();
    log.Clear();
    engine::GameObject* root = engine::GameObject::Create("Spawner");
    root->AddComponent<Spawner>([&](Spawner& s) {
      for (int i = 0; i < c.templates; ++i) s.objectToSpawns.push_back(Rock("Rock"));
      s.spawnPoints = Points(c.points);
    });
    // Long enough for turns at 0, 5 and 10 s with the default timing, so having no children means
    // a refusal and not a test that stopped too early.
    Runner::RunFor(12.0f, 0.1f);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_EQ(log.Count(Spawner::kBadSetUp), 1);
  }
}

TEST_F(SpawnerTest, AMissingTemplateIsLoggedAtItsTurnAndTheOthersStillSpawn) {
  engine::GameObject* root = engine::GameObject::Create("Spawner");
  root->AddComponent<Spawner>([&](Spawner& s) {
    s.objectToSpawns = {Rock("Rock"), nullptr};
    s.spawnPoints = Points(2);
  });
  Runner::RunFor(10.5f, 0.1f);  // turns at 0, 5 and 10 s
  // Index 0 spawns at 0 s, index 1 is empty at 5 s, and index 0 spawns again at 10 s: two children
  // and one log line.
  EXPECT_EQ(root->transform()->childCount(), 2);
  EXPECT_EQ(log.CountContaining("no template or point at index 1"), 1);
}

}  // namespace
