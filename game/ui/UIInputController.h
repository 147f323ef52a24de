#pragma once
// The pointer catcher of a touch area: the event system's pointer-down, pointer-up and drag
// calls on the area are recorded (positions in screen pixels, times in game seconds) and raised
// again on the area's own events, so buttons and screens can listen to the same press.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

class UIInputController : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  using PointerEvent = engine::Event<const engine::PointerEventData&>;

  PointerEvent ON_DRAG_BEGIN;
  PointerEvent ON_DRAG_END;
  PointerEvent ON_DRAG;
  PointerEvent ON_POINTER_UP;
  PointerEvent ON_POINTER_DOWN;

  // ---- what the last press and drag did

  engine::Vector2 v2DragBeginPos() const { return _v2DragBeginPos; }
  engine::Vector2 v2DragCurrentPos() const { return _v2DragCurrentPos; }
  engine::Vector2 v2DragEndPos() const { return _v2DragEndPos; }
  // The current drag position minus the drag's begin position.
  engine::Vector2 v2DragCurrentDirection() const { return _v2DragCurrentDirection; }
  float fTimeDragBegin() const { return _fTimeDragBegin; }
  float fTimeDragEnd() const { return _fTimeDragEnd; }
  float fTimeHolded() const { return _fTimeHolded; }
  engine::Vector2 v2OnPointerDownPos() const { return _v2OnPointerDownPos; }
  engine::Vector2 v2OnPointerUpPos() const { return _v2OnPointerUpPos; }
  float fTimeOnPointerBegin() const { return _fTimeOnPointerBegin; }
  float fTimeOnPointerEnd() const { return _fTimeOnPointerEnd; }
  float fTimeOnPointerHolded() const { return _fTimeOnPointerHolded; }

  // ---- the event system's calls

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  engine::Vector2 _v2DragBeginPos;
  engine::Vector2 _v2DragCurrentPos;
  engine::Vector2 _v2DragEndPos;
  engine::Vector2 _v2DragCurrentDirection;
  float _fTimeDragBegin = 0.0f;
  float _fTimeDragEnd = 0.0f;
  float _fTimeHolded = 0.0f;
  engine::Vector2 _v2OnPointerDownPos;
  engine::Vector2 _v2OnPointerUpPos;
  float _fTimeOnPointerBegin = 0.0f;
  float _fTimeOnPointerEnd = 0.0f;
  float _fTimeOnPointerHolded = 0.0f;
};
