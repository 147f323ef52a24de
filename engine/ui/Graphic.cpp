#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

Rect Graphic::rect() const {
  const RectTransform* own = rectTransform();
  return own != nullptr ? own->rect() : Rect{};
}

}  // namespace engine
