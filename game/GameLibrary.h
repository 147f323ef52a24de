#pragma once
// The game library's registration (see engine/EngineLibrary.h for the rule every library's
// registration follows).

namespace kart {

void RegisterGameLibrary();

}  // namespace kart
