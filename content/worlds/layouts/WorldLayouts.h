#pragma once
// Names of the sample world layouts: a world loaded as a scene and a world loaded as an object
// template through the addressable loader. Each root carries the world's WorldManager and
// CheckPointManager; the flags run in course order along +z.

namespace content {

inline constexpr const char* kWorldMeadowScene = "World_Meadow";
inline constexpr int kWorldMeadowSceneIndex = 10;
inline constexpr const char* kWorldCanyonTemplate = "Worlds/World_Canyon";

// The gate hub: a short run from the start flag to a second flag, then a row of three gates,
// loaded as an object template. Its catalogue id, and the worlds its gates lead to, left to
// right (after the first world is completed, the third is the one still locked).
inline constexpr const char* kWorldHubTemplate = "Worlds/World_Hub";
inline constexpr int kHubWorldId = 14;
inline constexpr int kHubGateWorlds[] = {1, 2, 3};
// Looks and labels each hub gate has to choose from.
inline constexpr int kHubGateLooks = 3;

}  // namespace content
