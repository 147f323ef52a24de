/*
 * Hands the authored target rate to the application once, at Start.
 */
#include "gameplay/world/GameSceneManager.h"

#include "engine/core/Application.h"

namespace Scripts::Manager {

void GameSceneManager::Start() { engine::Application::set_targetFrameRate(targetFameRate); }

}  // namespace Scripts::Manager
