#pragma once
// The content library's registration: the sample templates, scenes and shaders, and the folder
// of the data assets (see engine/EngineLibrary.h for the rule every library's registration
// follows). Calling it registers every library below as well.

namespace content {

void RegisterContentLibrary();

}  // namespace content
