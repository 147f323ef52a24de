/*
 * Runs the loading sequence as one routine. Awake registers RunLoading under its name, which Start
 * needs to invoke it about a frame later; Start also subscribes to the world topic, whose callback
 * sets the flag the routine polls. The bar follows fixed steps, not the measured progress of the
 * load.
 */
#include "game/flow/Loading.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTweens.h"
#include "game/GM.h"
#include "game/flow/GM_Flow.h"
#include "util/Observer.h"

namespace {

// Shared by adding and removing, so both name the same method and object.
Utils::Pattern::CallBackObserver WorldLoadedHandler(Loading* loading) {
  return Utils::Pattern::CallBackObserver::Of<&Loading::ON_LOAD_NEW_WORLD_DONE>(loading);
}

}  // namespace

void Loading::Awake() { RegisterInvocable("RunLoading", [this] { RunLoading(); }); }

void Loading::Start() {
  if (engine::Slider* bar = loadingBar.Get()) bar->set_value(0.0f);
  Invoke("RunLoading", engine::Time::deltaTime());
  Utils::Pattern::Observer::Instance()->AddObserver(WorldLoadedTopic, WorldLoadedHandler(this));
}

void Loading::OnDestroy() {
  Utils::Pattern::Observer::Instance()->RemoveObserver(WorldLoadedTopic, WorldLoadedHandler(this));
}

// Kept as a flag, so a world that finishes before the routine starts waiting for it is not missed.
void Loading::ON_LOAD_NEW_WORLD_DONE(const std::any&) { bNewWorldLoadDone = true; }

void Loading::RunLoading() { StartRoutine(IERunLoading()); }

void Loading::FillTo(float value, float seconds) {
  engine::UiTweens::SliderValue(loadingBar.Get(), value, seconds);
}

engine::Routine Loading::IERunLoading() {
  using engine::WaitForSeconds;
  FillTo(0.2f, 0.2f);
  co_await WaitForSeconds(0.3f);
  FillTo(0.4f, 1.0f);
  co_await WaitForSeconds(1.0f);
  const engine::AsyncOperationPtr load = engine::SceneManager::LoadSceneAsync(
      GameSceneBuildIndex, engine::LoadSceneMode::Additive);
  // Even a fast load is first checked after 3.0 + 0.5 seconds; a slower one is then polled each
  // frame.
  co_await WaitForSeconds(3.0f);
  FillTo(0.7f, 1.0f);
  co_await WaitForSeconds(0.5f);
  while (!load->isDone()) co_await engine::NextFrame{};
  co_await WaitForSeconds(0.1f);
  co_await WaitForSeconds(1.2f);
  GM* gm = GM::Instant();
  if (gm->flow) {
    gm->flow->TryShowAOAStart();
  } else {
    engine::Debug::LogError("Loading -> RunLoading -> the game manager has no flow part");
  }
  co_await WaitForSeconds(0.1f);
  co_await WaitForSeconds(0.1f);
  FillTo(0.9f, 3.0f);
  while (!bNewWorldLoadDone) co_await engine::NextFrame{};
  co_await WaitForSeconds(3.0f);
  co_await WaitForSeconds(0.2f);
  FillTo(1.0f, 0.2f);
  co_await WaitForSeconds(0.2f);
  engine::SceneManager::UnloadSceneAsync(sLoadSceneName);
  // Follows the unload request without a wait, so the notice does not depend on this object
  // outliving its scene.
  Utils::Pattern::Observer::Instance()->Notify(PlayLoadedTopic);
}
