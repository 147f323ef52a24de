#include "game/flow/SplashScene.h"

#include "engine/core/SceneManager.h"

// The load completes at the start of the next frame, so the splash finishes its own frame first.
void SplashScene::Start() { engine::SceneManager::LoadSceneAsync(LoadingSceneName); }
