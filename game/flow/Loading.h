#pragma once
// The stepped loader: fills its own bar in timed steps while the game scene (build index 1)
// loads beside the loading scene, asks for the start app-open ad, waits for the first world of
// the game scene, then removes the loading scene. The app state stays Loading throughout.

#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

class Loading : public engine::Behaviour {
 public:
  static constexpr int GameSceneBuildIndex = 1;
  static constexpr const char* WorldLoadedTopic = "ON_LOAD_NEW_WORLD_DONE";
  static constexpr const char* PlayLoadedTopic = "ON_SCENE_PLAY_LOAD_DONE";

  // Authored.
  engine::Ref<engine::Slider> loadingBar;
  // The scene removed at the end.
  std::string sLoadSceneName = "LoadingScene";
  bool bNewWorldLoadDone = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RunLoading();
  void ON_LOAD_NEW_WORLD_DONE(const std::any& data);

 private:
  engine::Routine IERunLoading();
  // Tweens the bar to `value` over `seconds` of game time.
  void FillTo(float value, float seconds);
};
