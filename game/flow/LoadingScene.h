#pragma once
// The loading scene's loader on the SDK's loading screen: it loads the game scene beside the
// loading scene and runs the bar for at most 7 s, done early once the start app-open ad has
// loaded. When the bar completes it waits for the game scene's game manager, sets the app state
// to Playing and removes the loading scene (build index 0).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GM;

class LoadingScene : public engine::Behaviour {
 public:
  static constexpr const char* GameSceneName = "Kart";
  // The loading scene's place in the build order: the scene this loader removes.
  static constexpr int LoadingSceneBuildIndex = 0;
  static constexpr float MaxTimeLoading = 7.0f;

  void Start() override;

  // The game scene's game manager, or null while the game scene is loading.
  static GM* GameSceneManager();

 private:
  void OnLoadingDone(const std::vector<bool>& conditions);
  engine::Routine HandOver();

  bool _handingOver = false;
};
