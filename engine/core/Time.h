#pragma once
// The engine's clocks, advanced by the frame loop: scaled game time, unscaled time and the fixed
// step.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Inside a fixed step, time() and deltaTime() read the fixed clock and fixedDeltaTime.
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedTime();
  static float fixedDeltaTime();
  static float timeScale();
  static float realtimeSinceStartup();
  static int frameCount();
  static bool inFixedTimeStep();

  // Double-precision readings for schedulers (no float drift over long runs).
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static double realtimeAsDouble();

  static void set_timeScale(float scale);
  static void set_fixedDeltaTime(float step);

  // A frame's scaled step is capped at this many seconds.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
};

namespace detail {

// Written only by the frame loop (and test fixtures resetting the engine).
struct TimeState {
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1;
  double realtime = 0;
  double fixedAccumulator = 0;
  int frameCount = 0;
  bool inFixedStep = false;
};

TimeState& GetTimeState();
void ResetTime();

}  // namespace detail
}  // namespace engine
