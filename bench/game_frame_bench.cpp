// One frame of 1/60 s of the whole game in steady play on the sample content: started from the
// splash scene and run to Playing, the world started by a tap on the HUD, the game's own car
// driven with Up held on the HUD's "Up" touch area, the placeholder network's formats loaded.
// A frame steps the world, the car's physics, the HUD, the cameras and the idle ads.
//
// Each iteration is one frame. The car is measured between its first flag and the stretch
// before the last one, at speed: when it nears the last flag it is put back on the first one
// (the saved flag back at 0 and the flags shown again, as the game's own respawn does), and the
// frames until it is up to speed again are not measured. Taking the flags on the way (sounds,
// vibration, analytics, the record saved) is part of steady play and stays in.
//
// Counters: the CPU time of a frame against the 16.7 ms budget (on average, its share of the
// budget, and the worst frame), the heap allocations per frame (on average, the worst frame,
// the frames that allocated at all), and the flags taken, laps driven and the car's mean speed
// while measured.
// The first case has no ad on screen (the banner the game shows at start hidden again); the
// second keeps the banner on screen.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FreshEngine.h"
#include "content/scenes/StartScenes.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ads/AdManager.h"
#include "game/data/UserLocalData.h"
#include "game/data/WorldDataDynamic.h"
#include "game/flow/GM_Car.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/LoadingScene.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/AdBridge.h"
#include "sdk/Init_.h"
#include "sdk/PlaceholderModule.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"

namespace {

using engine::Runner;
using engine::Vector3;
using Gameplay::Elements::CheckPoint;
using Gameplay::Elements::Gate::EWorldState;
using Gameplay::Elements::Gate::WorldManager;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
// Below this speed after a restart the car is still pulling away: not steady play.
constexpr float kSteadySpeed = 8.0f;
constexpr int kUpFinger = 1;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

WorldManager* LoadedWorld() {
  auto* loader = Gameplay::Level::LevelGenerator::TryGetInstance();
  return loader ? loader->worldManagerCurrent().Get() : nullptr;
}

engine::Vector2 CentreOf(const char* name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  return object ? object->GetComponent<engine::RectTransform>()->rect().center()
                : engine::Vector2();
}

// The banner's view of the placeholder network, or null before the network made it.
engine::GameObject* BannerView() {
  Brix::Init_* network = Brix::AdBridge::Instant()->GetModule(Brix::AD_NETWORK::Base);
  engine::Ref<Brix::AdUnitModule> module;
  if (!network || !network->AdUnitModule().TryGetValue(Brix::AD_TYPE::Banner, module)) {
    return nullptr;
  }
  auto* placeholder = dynamic_cast<Brix::PlaceholderModule*>(module.Get());
  return placeholder ? placeholder->view() : nullptr;
}

bool BannerShown() {
  engine::GameObject* view = BannerView();
  return view && view->activeInHierarchy();
}

// The whole game from the splash scene to the car driving on Up, and the car's restarts.
class SteadyPlay {
 public:
  explicit SteadyPlay(bool banner) {
    bench::FreshEngine();
    backend_ = std::make_shared<services::firebase::FirebaseBackend>();
    services::firebase::FirebaseService::Install(backend_);
    engine::SceneManager::LoadScene(content::kSplashScene);
    if (!Runner::RunUntil(Playing, 30.0f, kFrame)) {
      error_ = "the start-up did not reach Playing";
      return;
    }
    actions_ = GM::Instant()->actions.Get();
    actions_->OnPlayerReachCheckPoint += engine::Event<CheckPoint*, CheckPoint*>::Handler::Lambda(
        [this](CheckPoint*, CheckPoint*) { ++flagsTaken_; });
    if (!Runner::RunUntil([] { return WorldWaits() && Car(); }, 10.0f, kFrame)) {
      error_ = "the world did not wait in Prepare with the game's car";
      return;
    }
    StartTheWorld();
    if (!ShowOrHideBanner(banner)) return;
    // Up held on its touch area: the finger stays down from here on.
    engine::InputFeed::SetTouches(
        {engine::Touch{kUpFinger, CentreOf("Up"), {}, engine::TouchPhase::Began}});
    Runner::Step(kFrame);
    if (!PullAway()) error_ = "the car did not get up to speed on Up";
  }
  ~SteadyPlay() {
    engine::InputFeed::SetTouches({});
    backend_->JoinWorkers();
    Runner::Reset();
    services::firebase::FirebaseService::Install(nullptr);
  }
  SteadyPlay(const SteadyPlay&) = delete;
  SteadyPlay& operator=(const SteadyPlay&) = delete;

  const char* error() const { return error_; }
  int flagsTaken() const { return flagsTaken_; }
  // The car's speed in metres per second.
  static float Speed() {
    const engine::Rigidbody* body = Car()->rb.Get();
    return body ? body->velocity().magnitude() : 0.0f;
  }

  // Whether the car is within half a flag's spacing of the last flag: time to restart.
  bool NearTheEnd() const {
    const auto& flags = Flags();
    const Vector3 last = flags.back()->transform()->position();
    const Vector3 before = flags[flags.size() - 2]->transform()->position();
    return Vector3::Distance(Car()->transform()->position(), last) <
           0.5f * Vector3::Distance(before, last);
  }

  // The car back on the first flag, with the saved flag at 0 and the flags shown again, then
  // frames until it is up to speed; false when it does not get there.
  bool Restart() {
    Data::UserLocalData::Instance()->WorldDynamicDataCurrent()->iCheckPointCurrent = 0;
    for (const auto& flag : Flags()) flag->ValidateIfFlagComplete();
    if (engine::Rigidbody* body = Car()->rb.Get()) {
      body->set_velocity(Vector3::zero());
      body->set_angularVelocity(Vector3::zero());
    }
    GM::Instant()->cars->TeleCarToCurrentCP();
    return PullAway();
  }

  // Whether the chosen ads are what is on screen.
  bool AdsAsChosen(bool banner) const {
    return BannerShown() == banner && !Brix::AdBridge::Instant()->IsAnyUnitShowing();
  }

 private:
  static bool Playing() {
    const GM* gm = LoadingScene::GameSceneManager();
    return gm && gm->flow && gm->flow->eGMState() == EGMState::Playing;
  }
  static bool WorldWaits() {
    const WorldManager* world = LoadedWorld();
    return world && world->eWorldStateCurrent == EWorldState::Prepare;
  }
  static CarReferent* Car() {
    GM_Car* cars = GM::Instant()->cars.Get();
    return cars ? cars->carReferentCurrent() : nullptr;
  }
  static const std::vector<engine::Ref<CheckPoint>>& Flags() {
    return LoadedWorld()->checkPointManager->ListCheckPoint;
  }

  // The tap that starts the world: on "BtnTapToStart" while the HUD shows it, else (the first
  // level shows its tutorial instead) the first press of a touch area starts it, as in the game.
  void StartTheWorld() {
    const char* area = engine::GameObject::Find("BtnTapToStart") ? "BtnTapToStart" : "Up";
    const engine::Vector2 at = CentreOf(area);
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
    Runner::Step(kFrame);
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
    Runner::Step(kFrame);
    if (LoadedWorld()->eWorldStateCurrent != EWorldState::Running) {
      error_ = "the tap did not start the world";
    }
  }

  // The game shows its banner at start; the idle case hides it again.
  bool ShowOrHideBanner(bool banner) {
    if (error_) return false;
    for (int attempt = 0; attempt < 20 && BannerShown() != banner; ++attempt) {
      if (banner) {
        AdManager::Instant()->ShowBanner(0);
      } else {
        AdManager::Instant()->HideBanner(0);
      }
      Runner::RunFor(0.5f, kFrame);
    }
    if (BannerShown() != banner) error_ = banner ? "no banner on screen" : "the banner stays";
    return !error_;
  }

  bool PullAway() {
    return Runner::RunUntil(
        [] { return Car()->gameObject()->activeSelf() && Speed() > kSteadySpeed; }, 5.0f, kFrame);
  }

  std::shared_ptr<services::firebase::FirebaseBackend> backend_;
  GM_Action* actions_ = nullptr;
  const char* error_ = nullptr;
  int flagsTaken_ = 0;
};

void BM_SteadyPlayFrame(benchmark::State& state) {
  const bool banner = state.range(0) != 0;
  SteadyPlay play(banner);
  if (play.error()) {
    state.SkipWithError(play.error());
    return;
  }
  // A warm-up lap: pools and scratch storage reach their working size.
  while (!play.NearTheEnd()) Runner::Step(kFrame);
  if (!play.Restart()) {
    state.SkipWithError("the car did not get up to speed after its restart");
    return;
  }
  const int flagsBefore = play.flagsTaken();
  double cpuMs = 0;
  double worstMs = 0;
  int64_t allocations = 0;
  int64_t worstAllocations = 0;
  int64_t frames = 0;
  int64_t allocatingFrames = 0;
  int laps = 0;
  double speeds = 0;
  bool adsAsChosen = true;
  for (auto _ : state) {
    if (play.NearTheEnd()) {
      state.PauseTiming();
      ++laps;
      const bool restarted = play.Restart();
      state.ResumeTiming();
      if (!restarted) {
        state.SkipWithError("the car did not get up to speed after its restart");
        break;
      }
    }
    const int64_t allocatedBefore = bench::AllocationCount();
    const double startMs = ThreadCpuMs();
    Runner::Step(kFrame);
    const double frameMs = ThreadCpuMs() - startMs;
    const int64_t made = bench::AllocationCount() - allocatedBefore;
    cpuMs += frameMs;
    worstMs = std::max(worstMs, frameMs);
    allocations += made;
    worstAllocations = std::max(worstAllocations, made);
    allocatingFrames += made > 0 ? 1 : 0;
    ++frames;
    speeds += SteadyPlay::Speed();
    adsAsChosen = adsAsChosen && play.AdsAsChosen(banner);
  }
  if (!adsAsChosen) state.SkipWithError("the ads on screen changed during the frames");
  const double perFrame = frames ? cpuMs / static_cast<double>(frames) : 0.0;
  state.counters["cpu_ms_per_frame"] = perFrame;
  state.counters["budget_share"] = perFrame / kBudgetMs;
  state.counters["worst_frame_ms"] = worstMs;
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["worst_frame_allocs"] = static_cast<double>(worstAllocations);
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  state.counters["speed_mps"] = frames ? speeds / static_cast<double>(frames) : 0.0;
  state.counters["flags"] = play.flagsTaken() - flagsBefore;
  state.counters["laps"] = laps;
  if (!bench::AllocationsCounted()) state.counters["counted"] = 0;
}
// Five minutes of play a run, some thirty laps of the meadow.
BENCHMARK(BM_SteadyPlayFrame)
    ->ArgName("banner")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(18000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
