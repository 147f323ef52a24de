/*
 * Starts the garage load on waking and reaches the hub without dereferencing a missing manager.
 */
#include "game/GM.h"

#include "engine/core/SceneManager.h"

void GM::Awake() {
  Singleton::Awake();
  engine::SceneManager::LoadSceneAsync(GarageSceneName, engine::LoadSceneMode::Additive);
}

GM_Action* GM::ActionsIfAlive() {
  GM* registered = IfAlive();
  return registered ? registered->actions.Get() : nullptr;
}
