#pragma once
// A fresh engine for the game's benchmarks: runtime, application state and randomness reset, the
// wall clock fixed, an in-memory preference store and no cached data assets.

#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"

namespace bench {

inline void FreshEngine() {
  constexpr int64_t kNewYear2026Ms = 1'767'225'600'000;
  engine::Runner::Reset();
  engine::Application::Reset();
  engine::Random::Reset();
  engine::WallClock::SetFixed(kNewYear2026Ms);
  engine::PlayerPrefs::OpenInMemory();
  engine::Resources::UnloadAll();
}

}  // namespace bench
