#pragma once
// The car's engine sound: the run source follows the speed, the idle source fades out while the
// accelerator is held and back in when it is released or the brake is used.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/GameEnums.h"

class CarReferent;

class Car_Sound_Controller : public engine::Behaviour {
 public:
  float _fDotweenDuration = 1.0f;
  engine::Ref<engine::AudioSource> _audioSourceCarIdle;
  engine::Ref<engine::AudioSource> _audioSourceCarRun;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<CarReferent> _carReferent;
  bool _bAccelerating = false;

  void SlowTurnOffAudioIdle();
  void SlowTurnOnAudioIdle();
  void OnInputHoldingChange(EDirection dir, bool holding);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void FadeIdleTo(float volume);
  // The idle fade's tween id: the instance id + "Car_Sound_Controller", made on first use.
  const std::string& FadeId();
  bool _subscribed = false;
  std::string _fadeId;
};
