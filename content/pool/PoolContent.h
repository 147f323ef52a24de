#pragma once
// The pooled effect templates registered by the content library, and the live template objects
// that spawners hold in their authored fields and hand to PoolObjects::SpawnObject.

#include <string_view>

namespace CustomExtension::Generic {
class RecycleObject;
}

namespace content {

// Where the car's trigger touches something.
inline constexpr const char* kContactVFXTemplate = "FX/ContactVFX";
// Where the car reappears at a flag.
inline constexpr const char* kRespawnVFXTemplate = "FX/RespawnVFX";
// A root carrying PoolObjects whose prewarm readies a few of each effect; a scene instantiates
// it to have the pool warm before the first spawn (without it, the pool is made on first use,
// cold).
inline constexpr const char* kPoolObjectsTemplate = "FX/PoolObjects";

// Seconds of game time an effect stays out before it recycles itself.
inline constexpr float kContactVFXRecycleTime = 1.0f;
inline constexpr float kRespawnVFXRecycleTime = 2.0f;
// Instances the pool template prepares.
inline constexpr int kContactVFXPrepared = 3;
inline constexpr int kRespawnVFXPrepared = 1;

// The live template object of a registered pooled template: built once per engine run, on
// first use, under an inactive holder kept across scene loads (so it never wakes, plays or
// recycles), and named after the template's last segment ("ContactVFX"), the name the pool
// keys it by. Null, with a logged error, for a name that is not registered or whose root
// carries no RecycleObject.
CustomExtension::Generic::RecycleObject* PooledTemplate(std::string_view templateName);

}  // namespace content
