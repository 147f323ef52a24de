#pragma once
// The game manager's camera part: points every virtual follow camera at the current car, makes
// the car's chosen camera the live one, and shows the speed effect while nitro runs.
//
// The car is read through one seam: FollowTarget, the transform the cameras track, is the
// transform of the car hub's solid collider (`CarReferent::col`). The hub's handler resolves
// it and hands it to FollowCar, which does the retargeting and can be driven on its own.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/data/GameEnums.h"

class CarReferent;

class GM_Camera : public engine::Behaviour {
 public:
  // ---- authored on the scene object

  // At most one of them is active once a car has chosen its camera.
  std::vector<engine::Ref<engine::VirtualCamera>> _arrVirtualCamera;
  // The scene's camera; nothing reads it.
  engine::Ref<engine::Camera> cameraCurrent;
  // The camera made active last.
  engine::Ref<engine::VirtualCamera> virtualCameraCurrent;
  // Shown while nitro runs.
  engine::Ref<engine::GameObject> objSpeedEffect;

  // ---- operations

  // Deactivates every camera's object in array order, then activates the one at `index` and
  // makes it current. An index outside the array is logged and changes nothing.
  void SwitchBodyFollowOffset(int index);

  // Hub listeners.
  void OnCarReferentCurrentChange(CarReferent* from, CarReferent* to);
  void OnNosStateChange(ENosState from, ENosState to);

  // Every camera of the array, active or not, follows and looks at `target`.
  void FollowCar(engine::Transform* target);

  // The transform the cameras track for a car: its solid collider's; null when the car or its
  // collider is missing.
  static engine::Transform* FollowTarget(CarReferent* car);

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetSpeedEffectActive(bool active);

  bool _bSubscribed = false;
};
