#pragma once
// The manager of the garage scene: hides the garage preview camera and the garage canvas when
// it is created, and makes the garage canvas known to the screen registry when it starts (the
// garage screen shows and hides the camera itself).

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "sdk/Singleton.h"

class GM_Garage : public Brix::Singleton<GM_Garage> {
 public:
  // ---- authored

  engine::Ref<engine::Camera> cameraGarage;
  engine::Ref<engine::Canvas> canvasGarage;

  void Awake() override;
  void Start() override;
};
