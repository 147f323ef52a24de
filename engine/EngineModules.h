#pragma once
// The engine's modules, each registering its phase and reset handlers (RuntimeModules.h). Called
// once each, in this order, by RegisterEngineLibrary.

namespace engine::detail {

void RegisterPhysicsModule();
void RegisterStreamsModule();
void RegisterTweenModule();
void RegisterInputModule();
void RegisterRenderSettingsModule();
void RegisterShaderModule();
void RegisterAddressablesModule();
void RegisterUiModule();

}  // namespace engine::detail
