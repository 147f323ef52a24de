// The UI module: touches become pointer events in the PointerEvents phase; the reset puts the
// screen back to its default size and forgets every canvas and event system.

#include "engine/EngineModules.h"
#include "engine/core/RuntimeModules.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void detail::RegisterUiModule() {
  RuntimeModules::AddPhaseHandler(phases::kPointerEvents, {&ProcessPointerEvents, nullptr});
  RuntimeModules::AddResetHandler({[](void*) {
    Screen::Reset();
    ClearCanvases();
    ClearEventSystems();
  }});
}

}  // namespace engine
