#pragma once
// One world of the catalogue on the world-select popup. It always shows the world's name; in a
// build that is not a development build it also shows the world's picture, its saved progress
// ("PROGRESS {0}") and whether it is unlocked (padlock or replay mark, and the picture tinted).
// Go loads the world; a locked world outside a development build is first unlocked by a
// rewarded ad, watched to the end. Each time the card becomes active with a world set, it
// shows that world again.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/world/LevelGenerator.h"

class UIElement_WordCard : public engine::Behaviour {
 public:
  using WorldDataPtr = Gameplay::Level::LevelGenerator::WorldDataPtr;

  // ---- authored (the quality tab and the ad icon are decoration)

  engine::Color32 _colorNormal{255, 255, 255, 255};
  engine::Color32 _colorLocked{128, 128, 128, 255};
  engine::Ref<engine::Image> _imgQualityTab;
  engine::Ref<engine::Image> _imgWorldAvatar;
  engine::Ref<engine::Image> _imgLocker;
  engine::Ref<engine::Image> _imgReplay;
  engine::Ref<engine::Text> _tmpWorldName;
  engine::Ref<engine::Text> _tmpWorldProgress;
  engine::Ref<engine::Button> _btnGo;
  engine::Ref<engine::Image> _imgIconAds;

  // ---- state

  // The catalogue entry shown.
  WorldDataPtr _worldData;

  void Setup(WorldDataPtr data);
  void OnClickBtn();

  void OnEnable() override;
  void Start() override;

 private:
  void ShowSavedState(const Gameplay::Level::LevelGenerator::WorldData& data);
  static void LoadWorld(int worldId);
};
