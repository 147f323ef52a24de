// Heap allocations per frame of the whole game on a drive: the game scene with the meadow world,
// the sample car driven through the hub's held buttons from the first flag past every way marker
// and flag to the last. Flag frames play sounds, vibrate, spin flags and send analytics levels;
// marker frames switch the marker's material. The counters give the allocations of the drive's
// frames (after a warm-up drive over the same course, so first-time growth is not counted): in
// all, per frame on average, in the worst frame, and how many frames allocated at all.
//
// A second bench runs a long virtual session (an hour of frames with a flag's sounds, vibration
// and analytics levels every few seconds) and reports how much the heap grew over it.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FreshEngine.h"
#include "content/cars/PrometheusCarContent.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/data/WorldDataDynamic.h"
#include "game/flow/GM_Car.h"
#include "game/flow/GM_Sound.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/vehicles/MapWayDirection.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/FireBaseBridge.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"
#include "services/vibration/VibrationBackend.h"

namespace {

using engine::Vector3;
using Gameplay::Elements::CheckPoint;
using Gameplay::Elements::Gate::WorldManager;

constexpr float kStep = 0.02f;
constexpr float kDegrees = 57.2957795f;

// The game scene on a fresh engine, with the analytics stand-in and an in-memory store.
class GameSession {
 public:
  GameSession() {
    bench::FreshEngine();
    analytics_ = std::make_shared<services::firebase::FirebaseBackend>();
    services::firebase::FirebaseService::Install(analytics_);
    // The log's own text is not what is measured; the sinks stay quiet.
    logSink_ = engine::Debug::AddSink([](engine::LogLevel, std::string_view) {});
    engine::SceneManager::LoadScene(content::kKartScene);
    actions_ = GM::Instant()->actions.Get();
    actions_->OnNewWorldLoaded +=
        engine::Event<WorldManager*>::Handler::Lambda([this](WorldManager* w) { world_ = w; });
    actions_->OnPlayerReachCheckPoint += engine::Event<CheckPoint*, CheckPoint*>::Handler::Lambda(
        [this](CheckPoint*, CheckPoint* to) { lastFlag_ = to->roundId; });
    actions_->OnCarReachMapWayDirection +=
        engine::Event<MapWayDirection*>::Handler::Lambda([this](MapWayDirection*) { ++markers_; });
    engine::Runner::RunUntil([this] { return world_ != nullptr; }, 5.0f, kStep);
    engine::Runner::RunFor(2.0f, kStep);  // the world wakes, the analytics fetch is done
    // The drive is the sample car's alone: the car the game spawned for the record goes, and
    // flag progress follows the tagged car.
    if (CarReferent* gameCar = GM::Instant()->cars->carReferentCurrent()) {
      engine::DestroyImmediate(gameCar->gameObject());
    }
    World::Component::CheckPointManager::SetCarRootProvider(nullptr);
  }
  ~GameSession() {
    engine::Debug::RemoveSink(logSink_);
    analytics_->JoinWorkers();
    engine::Runner::Reset();
    services::firebase::FirebaseService::Install(nullptr);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  GM_Action& actions() const { return *actions_; }
  WorldManager* world() const { return world_; }
  int lastFlag() const { return lastFlag_; }
  int markers() const { return markers_; }
  void ForgetFlags() { lastFlag_ = -1; }

 protected:
  std::shared_ptr<services::firebase::FirebaseBackend> analytics_;
  GM_Action* actions_ = nullptr;
  WorldManager* world_ = nullptr;
  int lastFlag_ = -1;
  int markers_ = 0;
  int logSink_ = 0;
};

// The sample car on the first flag, facing the second; driven by held buttons toward the next
// flag until it takes the last one.
class Drive {
 public:
  explicit Drive(GameSession& session) : session_(session) {}

  void Spawn() {
    const auto& flags = Flags();
    const Vector3 first = flags[0]->transform()->position();
    const Vector3 second = flags[1]->transform()->position();
    const float yaw = std::atan2(second.x - first.x, second.z - first.z) * kDegrees;
    engine::GameObject* root =
        engine::Instantiate(*engine::Templates::Find(content::kPrometheusCarTemplate),
                            first + Vector3(0, content::kPrometheusRideHeight + 0.05f, 0),
                            engine::Quaternion::Euler(0, yaw, 0));
    car_ = root->GetComponent<CarReferent_Prometheus>();
    engine::Runner::RunFor(0.5f, kStep);  // settles on its springs
  }

  // Back to the first flag at rest, with the saved flag back at 0 and the flags shown again.
  void Restart() {
    Data::UserLocalData::Instance()->WorldDynamicDataCurrent()->iCheckPointCurrent = 0;
    for (const auto& flag : Flags()) flag->ValidateIfFlagComplete();
    session_.ForgetFlags();
    Release();
    const auto& flags = Flags();
    const Vector3 first = flags[0]->transform()->position();
    const Vector3 second = flags[1]->transform()->position();
    const float yaw = std::atan2(second.x - first.x, second.z - first.z) * kDegrees;
    engine::Rigidbody* body = car_->rb.Get();
    body->set_position(first + Vector3(0, content::kPrometheusRideHeight + 0.05f, 0));
    body->set_rotation(engine::Quaternion::Euler(0, yaw, 0));
    body->set_velocity(Vector3::zero());
    body->set_angularVelocity(Vector3::zero());
    engine::Runner::RunFor(1.0f, kStep);
  }

  bool Finished() const { return session_.lastFlag() == static_cast<int>(Flags().size()) - 1; }

  // One frame of driving toward the next flag.
  void Frame() {
    const auto& flags = Flags();
    const int next = std::min(session_.lastFlag() + 1, static_cast<int>(flags.size()) - 1);
    const Vector3 target = flags[static_cast<size_t>(std::max(next, 1))]->transform()->position();
    const Vector3 forward = car_->transform()->forward();
    const Vector3 to = target - car_->transform()->position();
    const float error = std::remainder(
        (std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z)) * kDegrees, 360.0f);
    Hold(EDirection::Up, true);
    Hold(EDirection::Right, error > 3.0f);
    Hold(EDirection::Left, error < -3.0f);
    engine::Runner::Step(kStep);
  }

  void Release() {
    for (EDirection dir : {EDirection::Up, EDirection::Right, EDirection::Left}) Hold(dir, false);
  }

 private:
  const std::vector<engine::Ref<CheckPoint>>& Flags() const {
    return session_.world()->checkPointManager->ListCheckPoint;
  }
  void Hold(EDirection dir, bool holding) {
    bool& held = held_[static_cast<int>(dir)];
    if (held == holding) return;
    held = holding;
    session_.actions().OnInputHoldingChange(dir, holding);
  }

  GameSession& session_;
  CarReferent_Prometheus* car_ = nullptr;
  bool held_[4] = {};
};

constexpr int kMaxDriveFrames = 3000;

void BM_DriveThroughFlagsAllocations(benchmark::State& state) {
  GameSession session;
  Drive drive(session);
  drive.Spawn();
  // A warm-up drive: pools and scratch storage reach their working size.
  for (int f = 0; f < kMaxDriveFrames && !drive.Finished(); ++f) drive.Frame();
  if (!drive.Finished()) state.SkipWithError("the warm-up drive did not reach the last flag");
  int64_t total = 0;
  int64_t worst = 0;
  int frames = 0;
  int allocatingFrames = 0;
  int markers = 0;
  for (auto _ : state) {
    drive.Restart();
    const int markersBefore = session.markers();
    for (int f = 0; f < kMaxDriveFrames && !drive.Finished(); ++f) {
      const int64_t before = bench::AllocationCount();
      drive.Frame();
      const int64_t made = bench::AllocationCount() - before;
      total += made;
      worst = std::max(worst, made);
      allocatingFrames += made > 0 ? 1 : 0;
      ++frames;
    }
    markers += session.markers() - markersBefore;
    if (!drive.Finished()) state.SkipWithError("the car did not reach the last flag");
  }
  state.counters["frames"] = frames;
  state.counters["markers"] = markers;
  state.counters["allocs"] = static_cast<double>(total);
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(total) / frames : 0.0;
  state.counters["worst_frame_allocs"] = static_cast<double>(worst);
  state.counters["allocating_frames"] = allocatingFrames;
  if (!bench::AllocationsCounted()) state.counters["counted"] = 0;
}
BENCHMARK(BM_DriveThroughFlagsAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

// Bytes in use on the heap.
double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// An hour of frames at 10 per second; every 5 s a flag's sounds and vibration, and a level ended
// and started, as taking a flag does.
void BM_LongSessionHeapGrowth(benchmark::State& state) {
  GameSession session;
  GM_Sound& sound = *GM::Instant()->sound;
  Brix::FireBaseBridge& bridge = *Brix::FireBaseBridge::Instant();
  constexpr int kFrames = 36000;
  constexpr int kFlagEvery = 50;
  double before = 0;
  double after = 0;
  for (auto _ : state) {
    before = HeapInUse();
    for (int f = 0; f < kFrames; ++f) {
      if (f % kFlagEvery == 0) {
        sound.PlaySound(EAudioSound::SFX_CheckpointReached, false);
        sound.PlaySound(EAudioSound::SFX_CheckpointReached, false);
        services::VibrationBackend::Get().Vibrate(50);
        bridge.LogLevelEnd(f / kFlagEvery, Brix::LevelState::win, 1);
        bridge.LogLevelStart(f / kFlagEvery + 1, 1);
      }
      engine::Runner::Step(0.1f);
    }
    after = HeapInUse();
  }
  state.counters["heap_before_MB"] = before / 1e6;
  state.counters["heap_after_MB"] = after / 1e6;
  state.counters["heap_growth_MB"] = (after - before) / 1e6;
}
BENCHMARK(BM_LongSessionHeapGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
