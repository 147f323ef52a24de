#include "sdk/SdkLibrary.h"

#include "engine/EngineLibrary.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "sdk/AdBridge.h"
#include "sdk/NoAdPopUp.h"
#include "services/ServicesLibrary.h"
#include "util/UtilLibrary.h"

namespace Brix {

void RegisterSdkLibrary() {
  engine::RegisterEngineLibrary();
  services::RegisterServicesLibrary();
  kart::RegisterUtilLibrary();
  // The ad facade and its no-ad toast, for lookup by class name.
  engine::ClassRegistry::Register<AdBridge, engine::Component>(0);
  engine::ClassRegistry::Register<NoAdPopUp, engine::Component>(0);
}

}  // namespace Brix
