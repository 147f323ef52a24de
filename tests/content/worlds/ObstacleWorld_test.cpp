// Whole-scene tests of the obstacle world with the sample car on real physics: the lethal spikes
// kill on every entry of one of the car's colliders and not for staying, the crate on the racing
// line is freed by the car driving into it, and the spawner and the waypoint mover keep their
// timings in the running game.

#include "content/worlds/layouts/ObstacleWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/cars/PrometheusCarContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/GM_Action.h"
#include "gameplay/obstacles/PushableObstacle.h"
#include "gameplay/obstacles/Spawner.h"
#include "gameplay/obstacles/WayMover.h"
#include "gameplay/obstacles/WayPath.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/CourseSceneTest.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kObstacleWorld = content::kObstacleWorldId;

class ObstacleWorld : public kart::testing::CourseSceneTest {
 protected:
  void SetUp() override {
    CourseSceneTest::SetUp();
    actions->OnPlayerDie += engine::Event<>::Handler::Lambda([this] { ++deaths; });
    engine::Runner::RunUntil([this] { return world != nullptr; }, 5.0f, kStep);
    TakeOutTheGameCar();
    world = nullptr;
    Gameplay::Level::LevelGenerator::Instance()->GenerateWorld(kObstacleWorld, true);
    ASSERT_TRUE(engine::Runner::RunUntil([this] { return world != nullptr; }, 5.0f, kStep));
    loadedAt = engine::Time::timeAsDouble();
  }

  engine::Transform* Piece(const char* path) const {
    engine::Transform* t = world->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t;
  }

  // The sample car at ride height above `at`, facing +z.
  CarReferent_Prometheus* SpawnCar(const Vector3& at) {
    const engine::Template* car = engine::Templates::Find(content::kPrometheusCarTemplate);
    engine::GameObject* root = engine::Instantiate(
        *car, at + Vector3(0, content::kPrometheusRideHeight + 0.05f, 0), engine::Quaternion{});
    return root->GetComponent<CarReferent_Prometheus>();
  }

  int deaths = 0;
  double loadedAt = 0;
};

TEST_F(ObstacleWorld, TheSpikesKillOncePerPlayerColliderThatEntersAndNotForStaying) {
  SpawnCar(content::kObstacleSpikesAt + Vector3(0, 2, 0));
  engine::Runner::RunFor(1.5f, kStep);  // it drops in and stays there
  // Each of the car's colliders (its body and its trigger box) enters once: one death each,
  // with no debounce between them.
  std::set<std::string> named;
  for (const kart::testing::LogLine& line : log.lines()) {
    if (line.text.starts_with("RespawnBox -> other : ")) named.insert(line.text);
  }
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(named.size(), 2u);
  engine::Runner::RunFor(2.0f, kStep);
  EXPECT_EQ(deaths, 2);
}

TEST_F(ObstacleWorld, ACarDrivenIntoTheCrateSetsItFree) {
  auto* crate = Piece("Obstacles/PushableCrate")->GetComponent<k3stor::PushableObstacle>();
  ASSERT_TRUE(crate->rb->isKinematic());
  SpawnCar({0, 0, 2});
  engine::Runner::Step(kStep);  // its controls listen from its first frame on
  actions->OnInputHoldingChange(EDirection::Up, true);
  ASSERT_TRUE(engine::Runner::RunUntil([&] { return !crate->rb->isKinematic(); }, 8.0f, kStep));
  engine::Runner::RunFor(1.0f, kStep);
  EXPECT_GT(crate->transform()->position().z, content::kObstacleCrateAt.z + 0.5f);
  EXPECT_EQ(deaths, 0);
}

TEST_F(ObstacleWorld, TheSpawnerAndTheMoverKeepTheirTimings) {
  engine::Transform* spawner = Piece("Obstacles/Spawner");
  auto* mover = Piece("Obstacles/WayMover")->GetComponent<k3stor::WayMover>();
  const int points = spawner->childCount();  // the spawn points are its first children
  std::vector<double> spawns;
  double crossed = -1;
  const Vector3 farSide = mover->wayPath->wayPoints[1]->position();
  engine::Runner::RunUntil(
      [&] {
        if (spawner->childCount() - points > static_cast<int>(spawns.size()))
          spawns.push_back(engine::Time::timeAsDouble() - loadedAt);
        if (crossed < 0 && Vector3::Distance(mover->transform()->position(), farSide) < 0.01f)
          crossed = engine::Time::timeAsDouble() - loadedAt;
        return spawns.size() == 3;
      },
      15.0f, kStep);
  // Spawns 2 s after the start, then every 5 s; 20 m to cross at 4 m/s is 5 s.
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_NEAR(spawns[0], 2.0, 0.1);
  EXPECT_NEAR(spawns[1] - spawns[0], 5.0, 0.05);
  EXPECT_NEAR(spawns[2] - spawns[1], 5.0, 0.05);
  EXPECT_NEAR(crossed, 5.0, 0.1);
  EXPECT_EQ(spawner->GetChild(points)->name(), "Rock(Clone)");
  EXPECT_EQ(spawner->GetChild(points + 1)->name(), "Ball(Clone)");
}

}  // namespace
