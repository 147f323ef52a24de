#pragma once
// The services library's registration (see engine/EngineLibrary.h for the rule every library's
// registration follows).

namespace services {

void RegisterServicesLibrary();

}  // namespace services
