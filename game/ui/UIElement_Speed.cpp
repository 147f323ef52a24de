/*
 * Turns the current car's velocity into a number, two bars of ticks and a direction. The hub's car
 * event stores the car; from then on each FixedUpdate computes the signed speed first and derives
 * the label and both bars from it. A separate stream started in Start watches the sign of that
 * stored speed and calls OnSpeedChangeBetweenUpDown when it flips.
 */
#include "game/ui/UIElement_Speed.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reactive/Observable.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ui/LabelText.h"
#include "gameplay/vehicles/CarReferent.h"

namespace {

using CarHandler = engine::Event<CarReferent*, CarReferent*>::Handler;
using TickImages = std::vector<engine::Ref<engine::Image>>;

int TickCount(const TickImages& ticks) { return static_cast<int>(ticks.size()); }

// The speed along the car's forward direction, truncated toward zero; 0 without a body.
float ForwardSpeed(const CarReferent& car) {
  const engine::Rigidbody* body = car.rb.Get();
  if (!body) return 0.0f;
  // The dot product keeps only the motion along the car's nose, so sideways sliding adds nothing
  // and reversing is negative. Truncation turns -0.8 into negative zero, which still compares as
  // >= 0, so the direction flips only from -1 downward.
  const float speed =
      std::trunc(engine::Vector3::Dot(body->velocity(), car.transform()->forward()));
  // A NaN or infinite result becomes 0, so the later conversions to int start from a finite
  // number.
  return std::isfinite(speed) ? speed : 0.0f;
}

}  // namespace

float UIElement_Speed::fSpeedMax() const {
  const CarReferent* car = _carReferent.Get();
  return car ? static_cast<float>(car->shopItemStaticData.iMaxSpeed) : 0.0f;
}

int UIElement_Speed::LitTicks(float speed, float perTick, int ticks) {
  // Written as !(perTick > 0) so that NaN is caught along with zero and negative values, before
  // the division.
  if (ticks <= 0 || !(perTick > 0.0f) || !std::isfinite(perTick)) return 0;
  // With 5 reverse ticks a tick is worth 10 / 5 = 2, so a speed of -7 gives floor(7 / 2) = 3 lit
  // ticks.
  const float lit = std::floor(std::fabs(speed) / perTick);
  // The limit is applied while the value is still a float, so a very large quotient is not cast to
  // int. For example, 12 on a bar of 10 ticks gives 10.
  return lit >= static_cast<float>(ticks) ? ticks : static_cast<int>(lit);
}

// ---- listeners

void UIElement_Speed::OnCarReferentCurrentChange(CarReferent* /*from*/, CarReferent* to) {
  // A null car is reported and the previous one stays in use.
  if (!to) {
    engine::Debug::LogError("UIElement_Speed -> OnCarReferentCurrentChange -> no new car");
    return;
  }
  _carReferent = to;
}

void UIElement_Speed::OnSpeedChangeBetweenUpDown(bool up) {
  if (GM_Action* actions = GM::ActionsIfAlive()) actions->OnCarSpeedChangeUpDown(up);
  if (engine::GameObject* group = _objSpeedUpParent.Get()) group->SetActive(up);
  if (engine::GameObject* group = _objSpeedDownParent.Get()) group->SetActive(!up);
  if (engine::Text* label = _tmpSpeed.Get()) {
    label->color = engine::Color(up ? _colorSpeedHightest : _colorSpeedLowest);
  }
}

// ---- authoring

void UIElement_Speed::FillColor() {
  BlendTicks(_arrImgSpeedElementUp, _colorSpeedZero, _colorSpeedHightest);
  BlendTicks(_arrImgSpeedElementDown, _colorSpeedZero, _colorSpeedLowest);
}

// ---- lifecycle

void UIElement_Speed::Start() {
  // Without a hub only the car event is missed; the direction stream below is started either way.
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnCarReferentCurrentChange +=
        CarHandler::Of<&UIElement_Speed::OnCarReferentCurrentChange>(this);
    _bSubscribed = true;
  } else {
    engine::Debug::LogError("UIElement_Speed -> Start -> the game manager has no hub");
  }
  // The filter holds the stream back until a car is set. The first value after that always passes
  // DistinctUntilChanged, so the groups and the label colour are set once even if the direction
  // never flips. AddTo ties the subscription to this component.
  engine::Observable::EveryFixedUpdate()
      .Where([this] { return _carReferent.Get() != nullptr; })
      .Select([this] { return _fSpeed >= 0.0f; })
      .DistinctUntilChanged()
      .Subscribe([this](bool up) { OnSpeedChangeBetweenUpDown(up); })
      .AddTo(this);
}

void UIElement_Speed::FixedUpdate() {
  const CarReferent* car = _carReferent.Get();
  if (!car) return;
  // Must come first: the label and both bars below read this field.
  _fSpeed = ForwardSpeed(*car);
  ShowSpeed();
  const int up = TickCount(_arrImgSpeedElementUp);
  // Recomputed each step, so a change of car or of its top speed takes effect at once. A top speed
  // of 200 over 10 ticks makes a tick worth 20.
  _f1Stick = up > 0 ? fSpeedMax() / static_cast<float>(up) : 0.0f;
  _f1StickCurrent = LitTicks(_fSpeed, _f1Stick, up);
  LightTicks(_arrImgSpeedElementUp, _f1StickCurrent);
  const int down = TickCount(_arrImgSpeedElementDown);
  _f1StickDown = down > 0 ? kReverseFullScale / static_cast<float>(down) : 0.0f;
  // Uses the same speed without regard to its sign, so both bars are lit in either direction;
  // which one is seen depends on the group that is active.
  _f1StickCurrentDown = LitTicks(_fSpeed, _f1StickDown, down);
  LightTicks(_arrImgSpeedElementDown, _f1StickCurrentDown);
}

void UIElement_Speed::OnDestroy() {
  if (!_bSubscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnCarReferentCurrentChange -=
        CarHandler::Of<&UIElement_Speed::OnCarReferentCurrentChange>(this);
  }
}

// ---- helpers

void UIElement_Speed::ShowSpeed() {
  engine::Text* label = _tmpSpeed.Get();
  const int shown = LabelText::TruncateToInt(std::fabs(_fSpeed));
  // The shown number is not negative, so the initial -1 forces the first write. Without a label
  // the stored number is left alone, so a label assigned later still gets its text.
  if (!label || shown == _iSpeedShown) return;
  _iSpeedShown = shown;
  char text[LabelText::kIntegerChars];
  LabelText::WriteIfChanged(*label, {text, LabelText::AppendInteger(text, shown)});
}

void UIElement_Speed::LightTicks(const TickImages& ticks, int lit) {
  for (int i = 0; i < TickCount(ticks); ++i) {
    if (engine::Image* tick = ticks[i].Get()) tick->gameObject()->SetActive(i < lit);
  }
}

void UIElement_Speed::BlendTicks(const TickImages& ticks, engine::Color32 from,
                                 engine::Color32 to) {
  const int count = TickCount(ticks);
  for (int i = 0; i < count; ++i) {
    // Spreads the blend from 0 at the first tick to 1 at the last: 5 ticks get 0, 0.25, 0.5, 0.75
    // and 1. A lone tick takes the start colour, which also avoids dividing by zero.
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    if (engine::Image* tick = ticks[i].Get()) {
      tick->color = engine::Color(engine::Color32::Lerp(from, to, t));
    }
  }
}
