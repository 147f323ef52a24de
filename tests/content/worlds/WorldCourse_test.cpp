// Whole-scene tests of a world on real physics: the game scene loads, the world loader brings a
// world in by id, and a body tagged "Player" runs through the course.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/pool/PoolContent.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "game/GM.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Sound.h"
#include "gameplay/pool/PoolObjects.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/ReachFlagSignal.h"
#include "gameplay/world/WorldManager.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"
#include "services/vibration/VibrationBackend.h"
#include "tests/content/GameSceneTest.h"
#include "util/DrelEventManager.h"
#include "util/Observer.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Gameplay::Elements::CheckPoint;
using Gameplay::Elements::Gate::WorldManager;
using Gameplay::Level::LevelGenerator;

constexpr float kStep = 0.02f;
constexpr int kMeadowWorld = 1;  // the meadow layout, loaded as a scene
constexpr int kCanyonWorld = 2;  // the canyon layout, loaded through the addressable loader

struct FlagSignals : Kovrin::EventSystem::DrelEventListener<Scripts::Event::ReachFlagSignal> {
  int count = 0;
  void OnDrelEvent(Scripts::Event::ReachFlagSignal) override { ++count; }
};

class WorldCourse : public kart::testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Kovrin::EventSystem::DrelEventManager::AddListener<Scripts::Event::ReachFlagSignal>(
        &flagSignals);
    actions = LoadGameScene();
    actions->OnNewWorldLoaded += engine::Event<WorldManager*>::Handler::Lambda(
        [this](WorldManager* world) { announced.push_back(world); });
    actions->OnPlayerReachCheckPoint += engine::Event<CheckPoint*, CheckPoint*>::Handler::Lambda(
        [this](CheckPoint* from, CheckPoint* to) {
          reached.push_back({from ? from->roundId : -1, to->roundId});
        });
    actions->OnPlayerDie += engine::Event<>::Handler::Lambda(
        [this] { deathsAt.push_back(engine::Time::unscaledTime()); });
    actions->OnUpdateCarProgress +=
        engine::Event<float>::Handler::Lambda([this](float rate) { lastRate = rate; });
  }
  void TearDown() override {
    Kovrin::EventSystem::DrelEventManager::RemoveListener<Scripts::Event::ReachFlagSignal>(
        &flagSignals);
    GameSceneTest::TearDown();
  }

  // Runs frames until the loader has announced a world (the first load starts on its own).
  WorldManager* WaitForWorld(size_t announcements = 1) {
    engine::Runner::RunUntil([&] { return announced.size() >= announcements; }, 5.0f, kStep);
    engine::Runner::Step(kStep);  // the root wakes right after the announcement
    TakeOutTheGameCar();
    return LevelGenerator::Instance()->worldManagerCurrent().Get();
  }

  // A car-sized dynamic body tagged "Player", floating (no gravity) just above the track.
  engine::Rigidbody* SpawnPlayer(const Vector3& position) {
    GameObject* car = GameObject::Create("PlayerCar");
    car->set_tag("Player");
    car->transform()->set_position(position);
    car->AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
      c.set_size({1.8f, 1, 4});
    });
    return car->AddComponent<engine::Rigidbody>([](engine::Rigidbody& body) {
      body.set_mass(1200);
      body.set_useGravity(false);
    });
  }

  std::vector<services::firebase::AnalyticsEvent> Events(const char* name) {
    return analytics->analytics().EventsNamed(name);
  }

  GM_Action* actions = nullptr;
  FlagSignals flagSignals;
  std::vector<WorldManager*> announced;
  std::vector<std::pair<int, int>> reached;
  std::vector<float> deathsAt;
  float lastRate = -1;
};

TEST_F(WorldCourse, AWorldGeneratedByIdIsAnnouncedOnceOneFrameAfterItsLoadWithItsSettings) {
  WorldManager* meadow = WaitForWorld();
  ASSERT_NE(meadow, nullptr);
  EXPECT_EQ(meadow->gameObject()->scene().name(), "World_Meadow");
  EXPECT_EQ(Data::UserLocalData::Instance()->WorldDynamicDataCurrent()->iWorldId, kMeadowWorld);
  EXPECT_EQ(announced.size(), 1u);

  int topics = 0;
  struct TopicCounter {
    int* count;
    void On(const std::any&) { ++*count; }
  } counter{&topics};
  Utils::Pattern::Observer::Instance()->AddObserver(
      "ON_LOAD_NEW_WORLD_DONE", Utils::Pattern::CallBackObserver::Of<&TopicCounter::On>(&counter));
  std::vector<int> announcedAtFrame;
  actions->OnNewWorldLoaded += engine::Event<WorldManager*>::Handler::Lambda(
      [&](WorldManager*) { announcedAtFrame.push_back(engine::Time::frameCount()); });

  LevelGenerator::Instance()->GenerateWorld(kCanyonWorld, true);
  const int askedAt = engine::Time::frameCount();
  WorldManager* canyon = WaitForWorld(2);
  ASSERT_NE(canyon, nullptr);
  EXPECT_NE(canyon, meadow);
  EXPECT_EQ(announced.size(), 2u);
  EXPECT_EQ(topics, 1);
  // Built at the start of the next frame, announced one frame later.
  ASSERT_EQ(announcedAtFrame.size(), 1u);
  EXPECT_EQ(announcedAtFrame[0], askedAt + 2);
  EXPECT_EQ(Data::UserLocalData::Instance()->WorldDynamicDataCurrent()->iWorldId, kCanyonWorld);
  // The canyon's render settings are in force.
  const auto& entry = LevelGenerator::Instance()->currentWorldData;
  ASSERT_TRUE(entry && !entry->settingWorld.empty());
  EXPECT_EQ(engine::RenderSettings::fog(), entry->settingWorld[0]->fogSetting->isFog);
  Utils::Pattern::Observer::Instance()->RemoveObserver(
      "ON_LOAD_NEW_WORLD_DONE", Utils::Pattern::CallBackObserver::Of<&TopicCounter::On>(&counter));
}

TEST_F(WorldCourse, APlayerDrivenThroughTheCourseTakesTheFlagsInOrderWithEveryEffect) {
  WorldManager* world = WaitForWorld();
  ASSERT_NE(world, nullptr);
  const auto& flags = world->checkPointManager->ListCheckPoint;
  ASSERT_EQ(flags.size(), 5u);
  engine::Runner::RunFor(1.5f, kStep);  // the analytics bridge finishes its first fetch
  // The drive's events only: the world's load has sent a level start of its own.
  analytics->analytics().Clear();
  const int completedBefore = Data::UserLocalData::Instance()->iCPCompletedCount;
  const int flagSoundsBefore =
      GM::Instant()->sound->timesPlayed(EAudioSound::SFX_CheckpointReached);

  engine::Rigidbody* car = SpawnPlayer(flags[0]->transform()->position() + Vector3(0, 1, -10));
  car->set_velocity({0, 0, 20});
  engine::Runner::RunFor(9.0f, kStep);  // 170 m at 20 m/s: past the last flag

  // Flags 1..4 (the car starts behind flag 0 too, but flag 0 is the saved one).
  ASSERT_EQ(reached.size(), 4u);
  EXPECT_EQ(reached[0], std::make_pair(0, 1));
  for (size_t i = 1; i < reached.size(); ++i) {
    EXPECT_EQ(reached[i], std::make_pair(static_cast<int>(i), static_cast<int>(i) + 1));
  }
  EXPECT_EQ(flagSignals.count, 4);
  EXPECT_EQ(Data::UserLocalData::Instance()->iCPCompletedCount, completedBefore + 4);
  // Two checkpoint sounds per flag.
  EXPECT_EQ(GM::Instant()->sound->timesPlayed(EAudioSound::SFX_CheckpointReached),
            flagSoundsBefore + 8);
  // A 50 ms vibration per flag.
  const auto& vibrations = services::VibrationBackend::Get().requests();
  ASSERT_EQ(vibrations.size(), 4u);
  for (const auto& v : vibrations) EXPECT_EQ(v.milliseconds, 50);
  // The taken flags spun and hid; the world's current flag is the last.
  for (size_t i = 1; i < flags.size(); ++i) {
    EXPECT_TRUE(flags[i]->isGreen());
    EXPECT_FALSE(flags[i]->redFlag->activeSelf());
    EXPECT_FALSE(flags[i]->greenFlag->activeSelf());
  }
  EXPECT_EQ(world->checkPointCurrent(), flags.back().Get());
  // Levels: each flag ends the stretch of the one before and starts its own, but the last.
  engine::Runner::RunFor(1.5f, kStep);
  auto ends = Events("level_end");
  auto starts = Events("level_start");
  ASSERT_EQ(ends.size(), 4u);
  ASSERT_EQ(starts.size(), 3u);
  for (size_t i = 0; i < ends.size(); ++i) {
    EXPECT_EQ(ends[i].Find("level")->ToText(), "level=" + std::to_string(i + 1));
    EXPECT_EQ(ends[i].Find("status")->ToText(), "status=\"win\"");
    EXPECT_EQ(ends[i].Find("world_id")->ToText(), "world_id=1");
  }
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(starts[i].Find("level")->ToText(), "level=" + std::to_string(i + 2));
  }
  // A stretch of 40 m at 20 m/s.
  EXPECT_NEAR(std::get<double>(ends[2].Find("time_play")->value()), 2.0, 0.05);
}

TEST_F(WorldCourse, ADeathBoxRaisesOneDeathPerTenthOfASecondOfRealTime) {
  WorldManager* world = WaitForWorld();
  ASSERT_NE(world, nullptr);
  engine::GameObject* pond = world->transform()->Find("DeathBoxes/RespawnBox_Pond")->gameObject();
  auto* volume = pond->GetComponent<engine::BoxCollider>();
  const Vector3 inside = pond->transform()->TransformPoint(volume->center());
  const Vector3 outside = inside + Vector3(0, 20, 0);
  engine::Rigidbody* car = SpawnPlayer(outside);
  // In and out of the box on every fixed step for one second.
  for (int step = 0; step < 50; ++step) {
    car->transform()->set_position(step % 2 == 0 ? inside : outside);
    engine::Runner::Step(kStep);
  }
  // Entries come every 0.04 s; each death blocks the box for 0.1 s, so one counts in three.
  ASSERT_GE(deathsAt.size(), 8u);
  ASSERT_LE(deathsAt.size(), 10u);
  for (size_t i = 1; i < deathsAt.size(); ++i)
    EXPECT_GE(deathsAt[i] - deathsAt[i - 1], 0.1f - 1e-4f);
}

TEST_F(WorldCourse, TheProgressRateFollowsTheFlagPath) {
  WorldManager* world = WaitForWorld();
  ASSERT_NE(world, nullptr);
  const auto& flags = world->checkPointManager->ListCheckPoint;
  const Vector3 first = flags[0]->transform()->position();
  engine::Rigidbody* car = SpawnPlayer(first + Vector3(0, 1, 0));
  car->set_isKinematic(true);
  struct Case {
    float z;
    float rate;  // the course is 160 m of straight segments from flag 0
  };
  for (const Case& c : {Case{0, 0.0f}, Case{20, 0.125f}, Case{80, 0.5f}}) {
    car->transform()->set_position(first + Vector3(0, 0, c.z));
    engine::Runner::Step(kStep);
    // Distance from flag 0 to the car, over the course length (no flag taken yet).
    const float expected = Vector3::Distance(first, car->transform()->position()) / 160.0f;
    EXPECT_NEAR(lastRate, expected, 1e-3f) << c.z;
    EXPECT_NEAR(expected, c.rate, 0.01f) << c.z;
  }
}

TEST_F(WorldCourse, PooledEffectsReturnAfterTheirTimeAndAreReused) {
  auto* pool = CustomExtension::Generic::PoolObjects::Instant();
  CustomExtension::Generic::RecycleObject* effect =
      content::PooledTemplate(content::kContactVFXTemplate);
  auto* first = pool->SpawnObject(effect, Vector3(1, 2, 3));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  engine::Runner::RunFor(1.2f, kStep);
  EXPECT_FALSE(first->gameObject()->activeSelf());  // back in the pool
  EXPECT_EQ(first->transform()->parent(), pool->transform());
  // The prewarmed copies are reused first in, first out; ours comes back after them.
  std::vector<CustomExtension::Generic::RecycleObject*> spawned;
  for (int i = 0; i < content::kContactVFXPrepared + 1; ++i) {
    spawned.push_back(pool->SpawnObject(effect, Vector3(0, 0, 0)));
  }
  EXPECT_EQ(spawned.back(), first);
}

}  // namespace
