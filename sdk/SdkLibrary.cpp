/*
 * Enters the SDK's component classes into the engine's class registry. The engine, services and
 * util libraries are registered first, so a program that calls this one function gets their
 * classes as well.
 */
#include "sdk/SdkLibrary.h"

#include "engine/EngineLibrary.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "sdk/AdBridge.h"
#include "sdk/AdUnitModuleAoa_Base.h"
#include "sdk/AdUnitModuleBanner_Base.h"
#include "sdk/AdUnitModuleInter_Base.h"
#include "sdk/AdUnitModuleMrecs_Base.h"
#include "sdk/AdUnitModuleNative_Base.h"
#include "sdk/AdUnitmoduleReward_Base.h"
#include "sdk/Init_Base.h"
#include "sdk/NoAdPopUp.h"
#include "services/ServicesLibrary.h"
#include "util/UtilLibrary.h"

namespace Brix {

void RegisterSdkLibrary() {
  engine::RegisterEngineLibrary();
  services::RegisterServicesLibrary();
  kart::RegisterUtilLibrary();

  // The placeholder network: its initialiser and a module per format.
  using engine::ClassRegistry;
  using engine::Component;
  // Init_ and AdUnitModule are the types through which the modules are handled:
  // PlaceholderFullScreen::Init, for one, takes an Init_* and returns an AdUnitModule*. Classes
  // are listed by hand, so a new format's module needs a line of its own here to be registered.
  ClassRegistry::Register<Init_Base, Component, Init_>(0);
  ClassRegistry::Register<AdUnitModuleAoa_Base, Component, AdUnitModule>(0);
  ClassRegistry::Register<AdUnitModuleBanner_Base, Component, AdUnitModule>(0);
  ClassRegistry::Register<AdUnitModuleInter_Base, Component, AdUnitModule>(0);
  ClassRegistry::Register<AdUnitmoduleReward_Base, Component, AdUnitModule>(0);
  ClassRegistry::Register<AdUnitModuleNative_Base, Component, AdUnitModule>(0);
  ClassRegistry::Register<AdUnitModuleMrecs_Base, Component, AdUnitModule>(0);

  // The ad facade and its no-ad toast, for lookup by class name.
  ClassRegistry::Register<AdBridge, Component>(0);
  ClassRegistry::Register<NoAdPopUp, Component>(0);
}

}  // namespace Brix
