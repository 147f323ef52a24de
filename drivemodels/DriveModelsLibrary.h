#pragma once
// The drivemodels library's registration (see engine/EngineLibrary.h for the rule every library's
// registration follows).

namespace kart {

void RegisterDriveModelsLibrary();

}  // namespace kart
