#include "tests/support/EngineTest.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"

namespace kart::testing {

void ResetEngine() {
  RegisterLibraries();
  engine::Runner::Reset();
  engine::Application::Reset();
  engine::Random::Reset();
  engine::WallClock::SetFixed(1'767'225'600'000);  // 2026-01-01 00:00:00 UTC
  engine::WallClock::SetLocalOffsetMinutes(0);
  // Tests never touch the user's saved preferences; those that need a file open their own.
  engine::PlayerPrefs::OpenInMemory();
  engine::Resources::UnloadAll();
}

}  // namespace kart::testing
