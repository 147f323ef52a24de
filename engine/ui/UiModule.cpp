// The UI module: the reset puts the screen back to its default size.

#include "engine/EngineModules.h"
#include "engine/core/RuntimeModules.h"
#include "engine/core/Screen.h"

namespace engine {

void detail::RegisterUiModule() {
  RuntimeModules::AddResetHandler({[](void*) { Screen::Reset(); }});
}

}  // namespace engine
