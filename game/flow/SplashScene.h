#pragma once
// The app's first scene: hands over to the loading scene, which replaces it.

#include "engine/core/Component.h"

class SplashScene : public engine::Behaviour {
 public:
  static constexpr const char* LoadingSceneName = "LoadingScene";

  void Start() override;
};
