// Whole-scene tests of the sample worlds with the sample car on real physics: the car is driven
// only through the hub's held direction buttons from the first flag to the last of each layout,
// and a car that falls into a gap or off an edge is caught by a death box, not by the kill plane
// far below.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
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
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/RespawnBox.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/CourseSceneTest.h"

namespace {

using engine::Vector3;
using Gameplay::Elements::CheckPoint;
using Gameplay::Elements::Gate::WorldManager;
using Gameplay::InGameHelper::RespawnBox;

constexpr float kStep = 0.02f;
constexpr float kDegrees = 57.2957795f;
// The two layouts: the meadow loads as a scene, the canyon as an object template.
constexpr int kMeadowWorld = 1;
constexpr int kCanyonWorld = 2;

class SampleWorldDrive : public kart::testing::CourseSceneTest {
 protected:
  void SetUp() override {
    CourseSceneTest::SetUp();
    actions->OnPlayerDie += engine::Event<>::Handler::Lambda([this] { OnDeath(); });
    WaitForWorld();  // the first world loads by itself
    TakeOutTheGameCar();
  }

  // Loads a world by id (the meadow is already there).
  WorldManager* LoadWorld(int worldId) {
    if (worldId != kMeadowWorld) {
      world = nullptr;
      Gameplay::Level::LevelGenerator::Instance()->GenerateWorld(worldId, true);
      WaitForWorld();
    }
    engine::Runner::RunFor(0.2f, kStep);
    return world;
  }

  const std::vector<engine::Ref<CheckPoint>>& Flags() const {
    return world->checkPointManager->ListCheckPoint;
  }

  // The sample car at ride height above `at`, heading `yaw` degrees (0 is +z), not yet stepped.
  void SpawnCar(const Vector3& at, float yaw, const Vector3& velocity = {}) {
    const engine::Template* car = engine::Templates::Find(content::kPrometheusCarTemplate);
    ASSERT_NE(car, nullptr);
    engine::GameObject* root =
        engine::Instantiate(*car, at + Vector3(0, content::kPrometheusRideHeight + 0.05f, 0),
                            engine::Quaternion::Euler(0, yaw, 0));
    ASSERT_NE(root, nullptr);
    hub = root->GetComponent<CarReferent_Prometheus>();
    ASSERT_NE(hub, nullptr);
    body = hub->rb.Get();
    ASSERT_NE(body, nullptr);
    body->set_velocity(velocity);
  }

  void Hold(EDirection dir, bool holding) {
    if (held[static_cast<int>(dir)] == holding) return;
    held[static_cast<int>(dir)] = holding;
    actions->OnInputHoldingChange(dir, holding);
  }

  // Full throttle, steering toward `target` on the ground plane with a small dead band.
  void DriveToward(const Vector3& target) {
    Hold(EDirection::Up, true);
    const Vector3 forward = hub->transform()->forward();
    const Vector3 to = target - hub->transform()->position();
    const float error = (std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z)) * kDegrees;
    const float wrapped = std::remainder(error, 360.0f);
    Hold(EDirection::Right, wrapped > 3.0f);
    Hold(EDirection::Left, wrapped < -3.0f);
  }

  void OnDeath() {
    deaths.push_back(engine::Time::time());
    // The box that raised the death is the one whose debounce has just started.
    for (RespawnBox* box : engine::FindObjectsOfType<RespawnBox>()) {
      if (box->deathFlag()) deathBoxes.push_back(box->gameObject()->name());
    }
  }

  CarReferent_Prometheus* hub = nullptr;
  engine::Rigidbody* body = nullptr;
  bool held[4] = {};
  std::vector<float> deaths;
  std::vector<std::string> deathBoxes;
};

// ---- driving every layout from its first flag to its last

class SampleWorldCourse : public SampleWorldDrive, public ::testing::WithParamInterface<int> {};

TEST_P(SampleWorldCourse, TheSampleCarDrivesFromTheFirstFlagToTheLast) {
  ASSERT_NE(LoadWorld(GetParam()), nullptr);
  const auto& flags = Flags();
  ASSERT_GE(flags.size(), 2u);
  const Vector3 first = flags[0]->transform()->position();
  const Vector3 second = flags[1]->transform()->position();
  SpawnCar(first, std::atan2(second.x - first.x, second.z - first.z) * kDegrees);
  engine::Runner::RunFor(0.5f, kStep);  // settles on its springs

  const int last = static_cast<int>(flags.size()) - 1;
  const float deadline = engine::Time::time() + 60.0f;
  while (engine::Time::time() < deadline && deaths.empty() &&
         (flagsTaken.empty() || flagsTaken.back() != last)) {
    const size_t next = flagsTaken.empty() ? 1 : static_cast<size_t>(flagsTaken.back()) + 1;
    DriveToward(flags[std::min(next, flags.size() - 1)]->transform()->position());
    engine::Runner::Step(kStep);
  }

  std::vector<int> expected;
  for (int i = 1; i <= last; ++i) expected.push_back(i);
  EXPECT_EQ(flagsTaken, expected);
  EXPECT_TRUE(deaths.empty()) << "died in " << (deathBoxes.empty() ? "?" : deathBoxes.front())
                              << " at z " << hub->transform()->position().z;
  // Still on its wheels at the end.
  EXPECT_GT(hub->transform()->up().y, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SampleWorldCourse, ::testing::Values(kMeadowWorld, kCanyonWorld),
                         [](const auto& info) {
                           return std::string(info.param == kMeadowWorld ? "Meadow" : "Canyon");
                         });

// ---- falls

struct FallCase {
  const char* name;
  int worldId;
  Vector3 at;        // the ground point the car starts above (just past an edge, or over a gap)
  float yaw;         // heading, degrees
  Vector3 velocity;  // as it leaves
  const char* box;   // the death box that catches it
  friend void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }
};

class SampleWorldFall : public SampleWorldDrive, public ::testing::WithParamInterface<FallCase> {};

TEST_P(SampleWorldFall, ADeathBoxCatchesTheFallSoon) {
  const FallCase c = GetParam();
  ASSERT_NE(LoadWorld(c.worldId), nullptr);
  SpawnCar(c.at, c.yaw, c.velocity);
  const float start = engine::Time::time();
  ASSERT_TRUE(engine::Runner::RunUntil([this] { return !deaths.empty(); }, 1.5f, kStep))
      << "no death; the car is at " << hub->transform()->position().y;
  // The kill plane lies 20 m down, two seconds of falling; a death box catches it well before.
  EXPECT_LT(deaths.front() - start, 1.0f);
  ASSERT_FALSE(deathBoxes.empty());
  EXPECT_EQ(deathBoxes.front(), c.box);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SampleWorldFall,
    ::testing::Values(
        FallCase{"MeadowRightSide", kMeadowWorld, {17, 0, 60}, 90, {6, 0, 0}, "RespawnBox_Edges"},
        FallCase{"MeadowLeftSide", kMeadowWorld, {-17, 0, 60}, -90, {-6, 0, 0}, "RespawnBox_Edges"},
        FallCase{"MeadowPastTheEnd", kMeadowWorld, {0, 0, 183}, 0, {0, 0, 10}, "RespawnBox_Edges"},
        FallCase{
            "MeadowBehindTheStart", kMeadowWorld, {0, 0, -23}, 180, {0, 0, -6}, "RespawnBox_Edges"},
        FallCase{"MeadowIntoThePond", kMeadowWorld, {24, 0, 100}, 90, {4, 0, 0}, "RespawnBox_Pond"},
        FallCase{"CanyonGapSlowly", kCanyonWorld, {0, 0, 91}, 0, {0, 0, 3}, "RespawnBox_Gap"},
        FallCase{"CanyonGapBesideTheRampAtSpeed",
                 kCanyonWorld,
                 {15, 0, 88},
                 0,
                 {0, 0, 12},
                 "RespawnBox_Gap"},
        FallCase{"CanyonPastTheEnd", kCanyonWorld, {0, 0, 208}, 0, {0, 0, 10}, "RespawnBox_Edges"},
        FallCase{"CanyonBehindTheStart",
                 kCanyonWorld,
                 {0, 0, -13},
                 180,
                 {0, 0, -6},
                 "RespawnBox_Edges"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
