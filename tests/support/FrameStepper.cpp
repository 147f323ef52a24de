/*
 * Advances the engine's shared time state by one frame and runs the caller's callbacks phase by
 * phase. The clocks move first, so callbacks see the new times. Each phase stores its name in a
 * file-level variable, which Trace::Mark reads.
 */
#include "tests/support/FrameStepper.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace kart::testing {
namespace {

const char* g_phase = "idle";

void RunPhase(const char* phase, const std::function<void()>& run) {
  g_phase = phase;
  if (run) run();
}

// The destructor restores the idle name on a normal return and on a throw.
struct IdleAfterwards {
  IdleAfterwards() = default;
  IdleAfterwards(const IdleAfterwards&) = delete;
  IdleAfterwards& operator=(const IdleAfterwards&) = delete;
  ~IdleAfterwards() { g_phase = "idle"; }
};

}  // namespace

void Trace::Mark(const std::string& label) {
  lines.push_back(label + " f" + std::to_string(engine::Time::frameCount()) + " " + g_phase);
}

void StepFrame(double dt, const FramePhases& phases) {
  const IdleAfterwards idle;
  engine::detail::TimeState& t = engine::detail::GetTimeState();
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.realtime += dt;
  t.deltaTime = std::min(dt * t.timeScale, engine::Time::kMaximumDeltaTime);
  t.time += t.deltaTime;
  t.fixedAccumulator += t.deltaTime;
  // The 1e-9 absorbs rounding. With a 0.02 step, 0.05 accumulated runs two steps and carries 0.01
  // over.
  while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunPhase("fixed", phases.fixedStep);
    t.inFixedStep = false;
  }
  RunPhase("update", phases.update);
  RunPhase("frame", phases.frame);
  RunPhase("end", phases.endOfFrame);
}

}  // namespace kart::testing
