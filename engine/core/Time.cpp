/*
 * Serves the clock readings from a single TimeState, created on first use. Values are kept as
 * doubles and narrowed to float only on return. The inFixedStep flag switches time and deltaTime
 * to the fixed clock, while unscaled and real-time readings ignore it.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace detail {

TimeState& GetTimeState() {
  static TimeState state;
  return state;
}

void ResetTime() { GetTimeState() = TimeState{}; }

}  // namespace detail

namespace {
const detail::TimeState& S() { return detail::GetTimeState(); }
}  // namespace

float Time::time() { return static_cast<float>(timeAsDouble()); }
float Time::deltaTime() {
  return static_cast<float>(S().inFixedStep ? S().fixedDeltaTime : S().deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::fixedDeltaTime() { return static_cast<float>(S().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(S().timeScale); }
float Time::realtimeSinceStartup() { return static_cast<float>(S().realtime); }
int Time::frameCount() { return S().frameCount; }
bool Time::inFixedTimeStep() { return S().inFixedStep; }

// At 262144 seconds neighbouring floats lie 0.03125 apart, more than a 60 Hz frame, so deadlines
// are better compared on the double readings.
double Time::timeAsDouble() { return S().inFixedStep ? S().fixedTime : S().time; }
double Time::unscaledTimeAsDouble() { return S().unscaledTime; }
double Time::realtimeAsDouble() { return S().realtime; }

// Negative scales become 0, which stops scaled time rather than reversing it.
void Time::set_timeScale(float scale) { detail::GetTimeState().timeScale = std::max(0.0f, scale); }

void Time::set_fixedDeltaTime(float step) {
  // Zero and negative requests become 0.0001, so the step stays positive.
  detail::GetTimeState().fixedDeltaTime = std::max(0.0001f, step);
}

}  // namespace engine
