#pragma once
// Names and build indices of the sample start-up scenes. The build order is the one both loaders
// expect: the loading scene is build index 0 (the scene the SDK-bar loader removes) and the game
// scene build index 1 (the scene the stepped loader loads, see GameScenes.h). The app starts from
// the splash scene by name.

namespace content {

inline constexpr const char* kSplashScene = "SplashScene";
inline constexpr int kSplashSceneIndex = 3;
inline constexpr const char* kLoadingScene = "LoadingScene";
inline constexpr int kLoadingSceneIndex = 0;

// The loading screen's objects, kept across loads with the SDK's loading-screen controller.
inline constexpr const char* kLoadingCanvas = "Canvas_Loading";
inline constexpr const char* kLoadingPopUp = "LoadingPopUp";

}  // namespace content
