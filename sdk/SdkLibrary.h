#pragma once
// The SDK library's registration (see engine/EngineLibrary.h for the rule every library's
// registration follows).

namespace Brix {

void RegisterSdkLibrary();

}  // namespace Brix
