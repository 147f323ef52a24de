/*
 * Advances the engine by calling Runtime's Frame, either a given number of seconds at a time or by
 * measured wall-clock time. Every frame goes through Step, which calls SetMainThread before it
 * enters the runtime; the timed loops read the unscaled clock, so a time scale of 0 does not stall
 * them.
 */
#include "engine/core/Runner.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

void Runner::Step(float dt) {
  SetMainThread();
  Runtime::Get().Frame(dt);
}

void Runner::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Runner::RunFor(float seconds, float dt) {
  // The nanosecond absorbs rounding in the summed clock, which could otherwise cost one more
  // frame: one second at dt 0.25 takes four. dt must be positive, or the clock stands still.
  const double end = Time::unscaledTimeAsDouble() + seconds - 1e-9;
  while (Time::unscaledTimeAsDouble() < end) Step(dt);
}

bool Runner::RunUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
  const double end = Time::unscaledTimeAsDouble() + maxSeconds;
  while (Time::unscaledTimeAsDouble() < end) {
    Step(dt);
    if (done()) return true;
  }
  return done();
}

void Runner::RunRealTime(const std::function<bool()>& keepRunning) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (keepRunning() && !Application::quitRequested()) {
    const int rate = Application::targetFrameRate();
    if (rate > 0) {
      const auto frame = std::chrono::duration<double>(1.0 / rate);
      // Measured from the previous frame's start, so that frame's work counts: at 50 frames a
      // second, 5 ms of work leaves 15 ms of sleep.
      std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frame));
    }
    const auto now = Clock::now();
    Step(static_cast<float>(std::chrono::duration<double>(now - last).count()));
    last = now;
  }
}

void Runner::Reset() {
  SetMainThread();
  Runtime::Get().Reset();
}

void Runner::SetApplicationPaused(bool paused) { Runtime::Get().BroadcastApplicationPause(paused); }

void Runner::SetApplicationFocus(bool focused) {
  Runtime::Get().BroadcastApplicationFocus(focused);
}

void Runner::Quit() { Runtime::Get().BroadcastApplicationQuit(); }

}  // namespace engine
