#pragma once
// Touch input of a kart: the held direction buttons go into the kart model's touch source.
// Releasing Up brakes the kart to a stop on its own, releasing Down throttles it back to a
// stop; Left and Right tween the turn input; a death clears the pedals and locks the buttons for
// a moment.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "gameplay/vehicles/Car_MobieInput.h"

class CarReferent_Kart;
class MobileInput;

class Car_MobileInput_Kart : public Car_MobieInput {
 public:
  static constexpr float kDeathInputLockSeconds = 0.1f;

  // Steering tween time, seconds.
  float _fSmooth = 0.2f;
  engine::Ref<CarReferent_Kart> _carReferent;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnPlayerDie() override;
  void OnDirUp(bool holding) override;
  engine::Routine IEOnDirUpHold() override;
  void OnDirDown(bool holding) override;
  engine::Routine IEOnDirDownHold() override;
  void OnDirLeft(bool holding) override;
  void OnDirRight(bool holding) override;

  // The id the steering tweens share.
  const std::string& steerTweenId() const { return _steerTweenId; }
  bool autoBrakeRunning() const { return bool(_autoBrake); }
  bool autoThrottleRunning() const { return bool(_autoThrottle); }

 private:
  MobileInput* Input() const;
  // The body's velocity along the kart's forward axis, truncated toward zero.
  float WholeForwardSpeed() const;
  void StopAutoBrake();
  void StopAutoThrottle();
  void TweenTurn(float from, float to);

  std::string _steerTweenId;
  engine::RoutineHandle _autoBrake;
  engine::RoutineHandle _autoThrottle;
};
