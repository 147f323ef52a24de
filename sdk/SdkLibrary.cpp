#include "sdk/SdkLibrary.h"

#include "engine/EngineLibrary.h"
#include "services/ServicesLibrary.h"
#include "util/UtilLibrary.h"

namespace Brix {

// The SDK registers nothing of its own yet.
void RegisterSdkLibrary() {
  engine::RegisterEngineLibrary();
  services::RegisterServicesLibrary();
  kart::RegisterUtilLibrary();
}

}  // namespace Brix
