#include "services/ServicesLibrary.h"

#include "engine/EngineLibrary.h"
#include "engine/core/RuntimeModules.h"
#include "services/vibration/VibrationBackend.h"

namespace services {

void RegisterServicesLibrary() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::RegisterEngineLibrary();
  // A fresh engine (a new test) starts with a fresh device.
  engine::RuntimeModules::AddResetHandler({[](void*) { VibrationBackend::Get().Clear(); }});
}

}  // namespace services
