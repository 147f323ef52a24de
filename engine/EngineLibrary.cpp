#include "engine/EngineLibrary.h"

#include "engine/EngineModules.h"

namespace engine {

void RegisterEngineLibrary() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Phase handlers run in registration order within a phase; these modules share none.
  detail::RegisterPhysicsModule();
  detail::RegisterStreamsModule();
  detail::RegisterTweenModule();
  detail::RegisterInputModule();
  detail::RegisterRenderSettingsModule();
  detail::RegisterShaderModule();
  detail::RegisterAddressablesModule();
  detail::RegisterUiModule();
}

}  // namespace engine
