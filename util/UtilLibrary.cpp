#include "util/UtilLibrary.h"

#include "engine/EngineLibrary.h"

namespace kart {

// The utility library registers nothing of its own yet.
void RegisterUtilLibrary() { engine::RegisterEngineLibrary(); }

}  // namespace kart
