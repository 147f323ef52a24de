#pragma once
// Names and build indices of the sample game's scenes.

namespace content {

inline constexpr const char* kKartScene = "Kart";
inline constexpr int kKartSceneIndex = 1;
inline constexpr const char* kGarageScene = "Env_Garage";
inline constexpr int kGarageSceneIndex = 2;

}  // namespace content
