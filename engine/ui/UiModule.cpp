// The UI module: the reset puts the screen back to its default size and forgets every canvas.

#include "engine/EngineModules.h"
#include "engine/core/RuntimeModules.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void detail::RegisterUiModule() {
  RuntimeModules::AddResetHandler({[](void*) {
    Screen::Reset();
    ClearCanvases();
  }});
}

}  // namespace engine
