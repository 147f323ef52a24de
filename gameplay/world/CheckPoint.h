#pragma once
// A flag of the course: a trigger that the player's car takes once it is ahead of the saved
// flag. Taking it plays the flag's feedback (signal, sound, vibration, particles, a half turn of
// its display objects that then hide), raises OnPlayerReachCheckPoint with the previous flag and
// counts a completed flag in the saved record.

#include <any>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/vehicles/PlayerTag.h"

namespace engine {
class Collider;
}  // namespace engine

namespace Gameplay::Elements {

class CheckPoint : public engine::Behaviour {
 public:
  static constexpr int kVibrationStrength = 50;
  // The half turn of the display objects: degrees about their local y axis, and seconds.
  static constexpr float kSpinDegrees = 180.0f;
  static constexpr float kSpinSeconds = 0.5f;

  // ---- authored

  // The flag's index in its world's list.
  int32_t roundId = 0;
  // First and second display objects of the flag.
  engine::Ref<engine::GameObject> redFlag;
  engine::Ref<engine::GameObject> greenFlag;
  engine::Ref<engine::ParticleSystem> checkPointEffect;
  // Marker that a car put on this flag faces; hidden when the flag is created.
  engine::Ref<engine::Transform> _tfArrowDirection;

  // ---- properties

  int32_t RoundID() const { return roundId; }
  int32_t CurrentRoundId() const { return roundId; }
  void set_CurrentRoundId(int32_t value) { roundId = value; }
  engine::Transform* tfArrowDirection() const { return _tfArrowDirection.Get(); }
  // The flag counts as taken.
  bool isGreen() const { return _isGreen; }
  void set_isGreen(bool value) { _isGreen = value; }

  // ---- operations

  // Shows the flag while the saved flag index is behind it, else hides it and counts it taken.
  void ValidateIfFlagComplete();
  // The feedback of a flag being taken (see the class comment).
  void DoGreenFlag();
  // First display object shown when false, second when true.
  void ChangeFlagColor(bool green);
  // Listener shape of the level-reset signal; the data is not read.
  void OnResetLevelDataSignal(const std::any& data);

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void SpinThenHide(engine::GameObject& display);
  void HideDisplays();

  bool _isGreen = false;
};

}  // namespace Gameplay::Elements
