#pragma once
// The base of the scale-animated popups. Open grows the panel from startScale past its rest to
// startScaleIn, then settles it at startScaleOut; Close grows it to startScaleIn again, shrinks
// it to startScale, then calls the callback and deactivates the popup's object. Every tween runs
// on unscaled time (a paused game still animates its popups), eased by curve. Popups call Open
// when they become active.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

class BaseGUI_ScaleAnim : public engine::Behaviour {
 public:
  // Tween ids: the tag and the component's instance id.
  static constexpr const char* kGrowIdTag = "OpenPopupOwnItemUI";
  static constexpr const char* kSettleIdTag = "OpenPopupOwnItemUI2";

  // ---- authored

  // The panel that is scaled.
  engine::Ref<engine::Transform> TableOfContent;
  engine::AnimationCurve curve;
  engine::Vector3 startScale{0.0f, 0.0f, 0.0f};
  engine::Vector3 startScaleIn{1.3f, 1.3f, 1.3f};
  engine::Vector3 startScaleOut{1.0f, 1.0f, 1.0f};
  float animOpenTimeIn = 0.3f;
  float animOpenTimeOut = 0.15f;
  float animCloseTimeIn = 0.3f;
  float animCloseTimeOut = 0.15f;

  // ---- operations

  virtual void Open();
  virtual void Close(std::function<void()> callback = nullptr);

 protected:
  // Stops this popup's running scale tweens (an animation restarting, or the popup going).
  void KillScaleTweens();
  void OnDestroy() override;

 private:
  // A scale tween of the panel with this popup's ease, on unscaled time.
  engine::Tween ScaleTo(engine::Transform* panel, const engine::Vector3& scale, float duration,
                        const char* idTag) const;
  // The second tweens, started when the grow ends.
  void SettleOpen();
  void ShrinkClosed();
  // Ends a close: the callback, then the popup's object goes inactive.
  void FinishClose(std::function<void()> callback);

  // The tweens started here, killed by handle: ids of different popups may read alike.
  engine::Tween _grow;
  engine::Tween _settle;
  // The panel being animated and the running close's callback, held here so the tweens'
  // callbacks carry only a handle to this popup (small enough to start without the heap).
  engine::Transform* _animatedPanel = nullptr;
  std::function<void()> _closeCallback;
};
