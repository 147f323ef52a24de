/*
 * Records where and when presses and drags begin and end, then raises the matching event. Each
 * handler writes its fields before raising, so a listener can read the values of that same call
 * through the getters. Presses and drags keep separate positions and times.
 */
#include "game/ui/UIInputController.h"

#include "engine/core/Time.h"

namespace {

void RaiseIfHeard(const UIInputController::PointerEvent& event,
                  const engine::PointerEventData& data) {
  if (event.HasListeners()) event.Invoke(data);
}

}  // namespace

void UIInputController::OnPointerDown(engine::PointerEventData& data) {
  _v2OnPointerDownPos = data.position;
  _fTimeOnPointerBegin = engine::Time::time();
  RaiseIfHeard(ON_POINTER_DOWN, data);
}

void UIInputController::OnPointerUp(engine::PointerEventData& data) {
  _v2OnPointerUpPos = data.position;
  _fTimeOnPointerEnd = engine::Time::time();
  // The time from down to up, for example 12.5 - 12.0 = 0.5. It relies on the begin time stored by
  // OnPointerDown.
  _fTimeOnPointerHolded = _fTimeOnPointerEnd - _fTimeOnPointerBegin;
  RaiseIfHeard(ON_POINTER_UP, data);
}

void UIInputController::OnBeginDrag(engine::PointerEventData& data) {
  _v2DragBeginPos = data.position;
  _fTimeDragBegin = engine::Time::time();
  RaiseIfHeard(ON_DRAG_BEGIN, data);
}

void UIInputController::OnDrag(engine::PointerEventData& data) {
  _v2DragCurrentPos = data.position;
  // Measured from the start of the drag, not from the previous call: a begin of (100, 50) and a
  // position of (130, 40) give (30, -10).
  _v2DragCurrentDirection = _v2DragCurrentPos - _v2DragBeginPos;
  RaiseIfHeard(ON_DRAG, data);
}

void UIInputController::OnEndDrag(engine::PointerEventData& data) {
  _v2DragEndPos = data.position;
  _fTimeDragEnd = engine::Time::time();
  _fTimeHolded = _fTimeDragEnd - _fTimeDragBegin;
  RaiseIfHeard(ON_DRAG_END, data);
}
