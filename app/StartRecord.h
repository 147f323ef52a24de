#pragma once
// The record a session starts from when it names a car or a world: the saved record (else the
// first-run record) with the car unlocked and current and the world unlocked and current, saved
// back through the game's own loader before the game scene loads it.

#include "app/KartOptions.h"

namespace app {

// Does nothing when the options name neither; false (logged) when no record could be had.
bool PrepareStartRecord(const KartOptions& options);

}  // namespace app
