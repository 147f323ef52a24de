#include "drivemodels/DriveModelsLibrary.h"

#include "engine/EngineLibrary.h"

namespace kart {

// The drive models register nothing of their own: their seams are set by the game's library.
void RegisterDriveModelsLibrary() { engine::RegisterEngineLibrary(); }

}  // namespace kart
