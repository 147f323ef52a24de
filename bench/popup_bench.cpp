// A popup opened and closed over the game's HUD, on the real game scene and its canvas, the way
// the game does it: through the screen registry `GM_UI`, frames of 1/60 s stepped until the
// popup has settled open, then closed the way its own close button closes it (the closing
// animation, then the registry closes it and shows the HUD again), frames stepped until it is
// gone. The game runs from the splash scene to Playing, the world waiting in Prepare.
//
// Each iteration is one open+close cycle. Cases:
//  - SettingCycle: the settings popup, scale-animated both ways, closed by its close button's
//    handler without the interstitial check (which depends on remote values and ad pacing);
//  - SettingTappedCycle: the same, closed by a touch on its close button (the event system,
//    the button and its whole handler: the press also reads the remote switch, which is on in
//    the sample, and runs the flow's interstitial check; no ad shows);
//  - LevelCompleteCycle: the level-complete popup, a plain screen without animation, held open
//    for as many frames as the settings popup takes to open (short of its one-second payment,
//    which would change the saved record).
//
// Counters: the CPU time of a cycle (the benchmark's own time), frames per cycle, heap
// allocations per cycle, in the open and close calls, and per frame stepped (the worst frame
// too).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FreshEngine.h"
#include "content/scenes/StartScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GM.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/LoadingScene.h"
#include "game/ui/GM_UI.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/UI_GamePlay.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/AdBridge.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"

namespace {

using engine::Runner;

constexpr float kFrame = 1.0f / 60.0f;
// No cycle of these popups takes this many frames: past it the bench reports a stuck popup.
constexpr int kMaxFramesPerStage = 600;

// The game scene running, the world waiting in Prepare with the HUD on screen.
class GameScene {
 public:
  GameScene() {
    bench::FreshEngine();
    backend_ = std::make_shared<services::firebase::FirebaseBackend>();
    services::firebase::FirebaseService::Install(backend_);
    engine::SceneManager::LoadScene(content::kSplashScene);
    if (!Runner::RunUntil(Ready, 40.0f, kFrame)) error_ = "the game did not reach Playing";
  }
  ~GameScene() {
    backend_->JoinWorkers();
    Runner::Reset();
    services::firebase::FirebaseService::Install(nullptr);
  }
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  const char* error() const { return error_; }
  static GM_UI& Screens() { return *GM::Instant()->ui.Get(); }

 private:
  static bool Ready() {
    const GM* gm = LoadingScene::GameSceneManager();
    if (!gm || !gm->flow || gm->flow->eGMState() != EGMState::Playing || !gm->ui) return false;
    auto* loader = Gameplay::Level::LevelGenerator::TryGetInstance();
    const auto* world = loader ? loader->worldManagerCurrent().Get() : nullptr;
    return world &&
           world->eWorldStateCurrent == Gameplay::Elements::Gate::EWorldState::Prepare;
  }

  std::shared_ptr<services::firebase::FirebaseBackend> backend_;
  const char* error_ = nullptr;
};

// What a cycle made: frames stepped and the heap allocations, by where they were made.
struct CycleCount {
  int64_t frames = 0;
  int64_t openAllocations = 0;
  int64_t closeAllocations = 0;
  int64_t frameAllocations = 0;
  int64_t worstFrameAllocations = 0;
};

// Frames until done() holds; false when it does not within kMaxFramesPerStage.
template <class Done>
bool StepUntil(Done done, CycleCount& count) {
  for (int i = 0; i < kMaxFramesPerStage; ++i) {
    if (done()) return true;
    const int64_t before = bench::AllocationCount();
    Runner::Step(kFrame);
    const int64_t made = bench::AllocationCount() - before;
    count.frameAllocations += made;
    count.worstFrameAllocations = std::max(count.worstFrameAllocations, made);
    ++count.frames;
  }
  return done();
}

template <class Call>
int64_t AllocationsOf(Call call) {
  const int64_t before = bench::AllocationCount();
  call();
  return bench::AllocationCount() - before;
}

// The settings popup: opened through the registry, settled, closed as its close button does
// (or, tapped, by a touch on the button itself).
class SettingCycle {
 public:
  explicit SettingCycle(bool tapped = false) : tapped_(tapped) {
    popup_ = GameScene::Screens().GetUI<PopupSetting>();
    if (!popup_) return;
    if (engine::Button* close = popup_->_btnX.Get()) {
      closeAt_ = close->GetComponent<engine::RectTransform>()->rect().center();
    }
    const std::string id = std::to_string(popup_->GetInstanceID());
    growId_ = BaseGUI_ScaleAnim::kGrowIdTag + id;
    settleId_ = BaseGUI_ScaleAnim::kSettleIdTag + id;
  }
  const char* error() const { return popup_ ? nullptr : "the canvas has no settings popup"; }

  bool Run(CycleCount& count) {
    GM_UI& ui = GameScene::Screens();
    count.openAllocations += AllocationsOf([&ui] { ui.OpenUI<PopupSetting>(); });
    if (!StepUntil([this] { return !Animating(); }, count)) return false;
    if (tapped_) {
      TapTheCloseButton(count);
    } else {
      CloseAsTheButtonDoes(count);
    }
    return StepUntil([this] { return !popup_->gameObject()->activeSelf(); }, count) &&
           !Animating() && !Brix::AdBridge::Instant()->IsAnyUnitShowing();
  }

 private:
  bool Animating() const {
    return engine::Tweens::IsTweening(growId_) || engine::Tweens::IsTweening(settleId_);
  }

  // The close button's handler without its interstitial check.
  void CloseAsTheButtonDoes(CycleCount& count) {
    count.closeAllocations += AllocationsOf([this] {
      popup_->Close([] {
        GM_UI& screens = GameScene::Screens();
        screens.CloseUI<PopupSetting>();
        screens.OpenUI<UI_GamePlay>();
      });
    });
  }

  // A touch down and up on the close button: the press runs in the second frame.
  void TapTheCloseButton(CycleCount& count) {
    const engine::Touch down{kFinger, closeAt_, {}, engine::TouchPhase::Began};
    const engine::Touch up{kFinger, closeAt_, {}, engine::TouchPhase::Ended};
    int frame = 0;
    StepUntil(
        [&] {
          if (frame == 0) engine::InputFeed::SetTouches({down});
          if (frame == 1) engine::InputFeed::SetTouches({up});
          if (frame == 2) engine::InputFeed::SetTouches({});
          return frame++ == 2;
        },
        count);
  }

  static constexpr int kFinger = 0;
  bool tapped_;
  engine::Vector2 closeAt_;
  PopupSetting* popup_ = nullptr;
  std::string growId_;
  std::string settleId_;
};

class SettingTappedCycle : public SettingCycle {
 public:
  SettingTappedCycle() : SettingCycle(true) {}
};

// The level-complete popup: a plain screen, opened and held, then closed back to the HUD.
class LevelCompleteCycle {
 public:
  const char* error() const {
    return GameScene::Screens().GetUI<UI_Popup_LevelComplete>()
               ? nullptr
               : "the canvas has no level-complete popup";
  }

  bool Run(CycleCount& count) {
    GM_UI& ui = GameScene::Screens();
    count.openAllocations += AllocationsOf([&ui] { ui.OpenUI<UI_Popup_LevelComplete>(); });
    int held = 0;
    StepUntil([&held] { return held++ >= kHeldFrames; }, count);
    count.closeAllocations += AllocationsOf([&ui] {
      ui.CloseUI<UI_Popup_LevelComplete>();
      ui.OpenUI<UI_GamePlay>();
    });
    const UI_Popup_LevelComplete* popup = ui.GetUI<UI_Popup_LevelComplete>();
    return !popup->gameObject()->activeSelf() && !popup->bPaid();
  }

 private:
  // As long as the settings popup takes to settle open.
  static constexpr int kHeldFrames = 27;
};

void Report(benchmark::State& state, const CycleCount& total, int64_t cycles) {
  const auto per = [cycles](int64_t value) {
    return cycles ? static_cast<double>(value) / static_cast<double>(cycles) : 0.0;
  };
  state.counters["frames_per_cycle"] = per(total.frames);
  state.counters["allocs_per_cycle"] =
      per(total.openAllocations + total.closeAllocations + total.frameAllocations);
  state.counters["open_allocs"] = per(total.openAllocations);
  state.counters["close_allocs"] = per(total.closeAllocations);
  state.counters["allocs_per_frame"] =
      total.frames ? static_cast<double>(total.frameAllocations) /
                         static_cast<double>(total.frames)
                   : 0.0;
  state.counters["worst_frame_allocs"] = static_cast<double>(total.worstFrameAllocations);
  if (!bench::AllocationsCounted()) state.counters["counted"] = 0;
}

// Runs the cycle: two warm-up cycles (pools and scratch storage reach their working size),
// then one cycle per iteration.
template <class Cycle>
void RunCycles(benchmark::State& state, Cycle& cycle) {
  CycleCount warmUp;
  for (int i = 0; i < 2; ++i) {
    if (!cycle.Run(warmUp)) {
      state.SkipWithError("the warm-up cycle did not finish");
      return;
    }
  }
  CycleCount total;
  int64_t cycles = 0;
  for (auto _ : state) {
    if (!cycle.Run(total)) {
      state.SkipWithError("a cycle did not finish");
      return;
    }
    ++cycles;
  }
  Report(state, total, cycles);
}

template <class Cycle>
void BM_PopupCycle(benchmark::State& state) {
  GameScene scene;
  Cycle cycle;
  const char* error = scene.error() ? scene.error() : cycle.error();
  if (error) {
    state.SkipWithError(error);
    return;
  }
  RunCycles(state, cycle);
}
BENCHMARK_TEMPLATE(BM_PopupCycle, SettingCycle)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PopupCycle, SettingTappedCycle)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PopupCycle, LevelCompleteCycle)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
