#pragma once
// The engine library's registration: its modules' frame-phase and reset handlers. Every library
// has one such function; each calls those of the libraries it links first, then registers its own
// part, and does nothing when called again. Programs and test fixtures call them in layer order
// (engine, services, drivemodels, util, sdk, game, content) before the first frame; nothing is
// registered from static initialisers.

namespace engine {

void RegisterEngineLibrary();

}  // namespace engine
