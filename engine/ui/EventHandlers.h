#pragma once
// What the event system tells UI components about a pointer, and the interfaces a component
// implements to hear it. An event goes to the nearest object, from the hit one up through its
// parents, with an enabled component that implements the event's interface.

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;                    // screen pixels
  Vector2 delta;                       // movement since the last frame
  Vector2 pressPosition;               // where the pointer went down
  GameObject* pointerEnter = nullptr;  // the object under the pointer (hit, not bubbled)
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* pointerDrag = nullptr;   // the object that takes the drag
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
