#include "game/flow/LoadingScene.h"

#include "engine/core/Debug.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/GM.h"
#include "game/data/GameEnums.h"
#include "game/flow/GM_Flow.h"
#include "sdk/AdBridge.h"
#include "sdk/AdEnums.h"
#include "sdk/LoadingManager.h"

void LoadingScene::Start() {
  engine::SceneManager::LoadSceneAsync(GameSceneName, engine::LoadSceneMode::Additive);
  engine::Ref<LoadingScene> self = this;
  Brix::LoadingManager::Instant()
      ->SetMaxTimeLoading(MaxTimeLoading)
      ->Init(1,
             [self](const std::vector<bool>& conditions) {
               if (LoadingScene* loader = self.Get()) loader->OnLoadingDone(conditions);
             })
      ->DoneConditionSelf(0, [] {
        return Brix::AdBridge::Instant()->IsAdLoaded(Brix::AD_TYPE::Aoa, 0);
      });
}

GM* LoadingScene::GameSceneManager() {
  GM* gm = engine::FindObjectOfType<GM>();
  if (!gm || gm->gameObject()->scene().name() != GameSceneName) return nullptr;
  return gm;
}

void LoadingScene::OnLoadingDone(const std::vector<bool>&) {
  if (_handingOver) return;
  _handingOver = true;
  StartRoutine(HandOver());
}

// The bar may complete before the game scene is up: the state is switched on its own game
// manager, never on one made up for the call, and the loading scene goes after that.
engine::Routine LoadingScene::HandOver() {
  bool warned = false;
  GM* gm = nullptr;
  while (!(gm = GameSceneManager()) || !gm->flow) {
    if (gm && !warned) {
      engine::Debug::LogWarning("LoadingScene -> HandOver -> the game manager has no flow part");
      warned = true;
    }
    co_await engine::NextFrame{};
  }
  gm->flow->set_eGMState(EGMState::Playing);
  engine::SceneManager::UnloadSceneAsync(LoadingSceneBuildIndex);
}
