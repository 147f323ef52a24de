#pragma once
// The sample world catalogue: twelve worlds alternating between the meadow, loaded as a scene,
// and the canyon, loaded as an object template, each with its render settings (one world has
// none and keeps the settings of the world before it). The data lives under
// content/resources/Worlds/: the catalogue, and the setting, lighting, fog and sky assets it
// names by path.

#include <memory>

#include "gameplay/world/LevelGeneratorSO.h"

namespace content {

inline constexpr const char* kWorldCatalogue = Gameplay::Level::SO::LevelGeneratorSO::kResourcePath;
// The shaders of the sample sky materials, registered with the renderer by this file.
inline constexpr const char* kSkyProceduralShader = "Skybox/Procedural";
inline constexpr const char* kSkySixSidedShader = "Skybox/6 Sided";

// The shared catalogue asset.
std::shared_ptr<Gameplay::Level::SO::LevelGeneratorSO> WorldCatalogue();

}  // namespace content
