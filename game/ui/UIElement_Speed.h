#pragma once
// The speedometer: the current car's signed forward speed (truncated to a whole number) as a
// label, with a bar of forward ticks over the car's top speed and a bar of reverse ticks over a
// fixed 10 speed units. Every physics step both bars are lit by the speed; the forward group
// shows while the speed is >= 0, the reverse group below 0, and each flip of direction is told
// on the hub as OnCarSpeedChangeUpDown. Nothing shows until the hub names a car; the last car
// named is kept. A top speed of 0, or a bar without ticks, lights no tick.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CarReferent;

class UIElement_Speed : public engine::Behaviour {
 public:
  // The speed that lights every reverse tick.
  static constexpr float kReverseFullScale = 10.0f;

  // ---- authored

  engine::Color32 _colorSpeedZero;
  engine::Color32 _colorSpeedHightest;
  engine::Color32 _colorSpeedLowest;
  engine::Ref<engine::Text> _tmpSpeed;
  engine::Ref<engine::GameObject> _objSpeedUpParent;
  engine::Ref<engine::GameObject> _objSpeedDownParent;
  std::vector<engine::Ref<engine::Image>> _arrImgSpeedElementUp;
  std::vector<engine::Ref<engine::Image>> _arrImgSpeedElementDown;

  // ---- state

  engine::Ref<CarReferent> _carReferent;
  // Signed forward speed, a whole number.
  float _fSpeed = 0.0f;
  // Speed per forward tick, and the forward ticks lit.
  float _f1Stick = 0.0f;
  int _f1StickCurrent = 0;
  // Speed per reverse tick, and the reverse ticks lit.
  float _f1StickDown = 0.0f;
  int _f1StickCurrentDown = 0;

  // The current car's top speed from its shop record; 0 without a car.
  float fSpeedMax() const;

  // ---- listeners

  void OnCarReferentCurrentChange(CarReferent* from, CarReferent* to);
  // Tells the hub, then shows the group of the direction and colours the label for it.
  void OnSpeedChangeBetweenUpDown(bool up);

  // Authoring: forward ticks blend from the zero colour to the highest one along the bar,
  // reverse ticks from the zero colour to the lowest one.
  void FillColor();

  // Hears the hub and starts the direction stream.
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Ticks lit by `speed` on a bar of `ticks` ticks of `perTick` speed each: floor(|speed| /
  // perTick), at most the bar; none when the bar is empty or a tick is worth nothing.
  static int LitTicks(float speed, float perTick, int ticks);

 private:
  void ShowSpeed();
  static void LightTicks(const std::vector<engine::Ref<engine::Image>>& ticks, int lit);
  static void BlendTicks(const std::vector<engine::Ref<engine::Image>>& ticks, engine::Color32 from,
                         engine::Color32 to);

  // The number the label shows; none yet at the start.
  int _iSpeedShown = -1;
  bool _bSubscribed = false;
};
