#pragma once
// Graphic: the base of every drawn UI element, with its colour and whether it can be hit by the
// raycaster (raycastTarget). Its rect is its object's RectTransform's.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The element's rect in screen pixels; empty without a RectTransform.
  Rect rect() const;
};

}  // namespace engine
