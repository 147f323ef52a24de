#pragma once
// Names of the sample world layouts: a world loaded as a scene and a world loaded as an object
// template through the addressable loader. Each root carries the world's WorldManager and
// CheckPointManager; the flags run in course order along +z.

namespace content {

inline constexpr const char* kWorldMeadowScene = "World_Meadow";
inline constexpr int kWorldMeadowSceneIndex = 10;
inline constexpr const char* kWorldCanyonTemplate = "Worlds/World_Canyon";

}  // namespace content
