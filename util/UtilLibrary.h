#pragma once
// The utility library's registration (see engine/EngineLibrary.h for the rule every library's
// registration follows).

namespace kart {

void RegisterUtilLibrary();

}  // namespace kart
