// The UI module: touches become pointer events in the PointerEvents phase, layout controllers
// run in the Layout phase; the reset puts the screen back to its default size and forgets every
// canvas, event system and layout controller.

#include "engine/EngineModules.h"
#include "engine/core/RuntimeModules.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutController.h"

namespace engine {

void detail::RegisterUiModule() {
  RuntimeModules::AddPhaseHandler(phases::kPointerEvents, {&ProcessPointerEvents, nullptr});
  RuntimeModules::AddPhaseHandler(phases::kLayout, {&ApplyAllLayouts, nullptr});
  RuntimeModules::AddResetHandler({[](void*) {
    Screen::Reset();
    ClearCanvases();
    ClearEventSystems();
    ClearLayoutControllers();
  }});
}

}  // namespace engine
