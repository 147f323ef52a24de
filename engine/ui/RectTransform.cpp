/*
 * Resolves an element's pixel rect by recursing up the parents and applying RectIn at each level
 * on the way back. The recursion ends at an enabled canvas, or at the screen rect when the parent
 * has no RectTransform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::StretchToParent() {
  anchorMin = Vector2::zero();
  anchorMax = Vector2::one();
  sizeDelta = Vector2::zero();
  anchoredPosition = Vector2::zero();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform()->parent();
  return parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (const Transform* at = transform(); at != nullptr; at = at->parent()) {
    auto* found = at->gameObject()->GetComponent<Canvas>();
    // A disabled canvas is passed over, so its elements take the scale of the next enabled one
    // above.
    if (found != nullptr && found->enabled()) return found;
  }
  return nullptr;
}

Rect RectTransform::rect() const {
  const auto* own = gameObject()->GetComponent<Canvas>();
  if (own != nullptr && own->enabled()) return own->rootRect();
  const Canvas* enclosing = canvas();
  const float scale = enclosing != nullptr ? enclosing->scaleFactor() : 1.0f;
  const RectTransform* parent = parentRect();
  const Rect outer = parent != nullptr ? parent->rect()
                                       : Rect{0.0f, 0.0f, static_cast<float>(Screen::width()),
                                              static_cast<float>(Screen::height())};
  return RectIn(outer, scale);
}

Rect RectTransform::RectIn(const Rect& outer, float scale) const {
  const Vector2 anchorLow = outer.min() + Vector2::Scale(anchorMin, outer.size());
  const Vector2 anchorHigh = outer.min() + Vector2::Scale(anchorMax, outer.size());
  const Vector2 anchorSize = anchorHigh - anchorLow;
  // The anchor span is already in pixels, so only sizeDelta is scaled. With stretched anchors, a
  // negative sizeDelta makes the element smaller than the span.
  const Vector2 size = anchorSize + sizeDelta * scale;
  // In an 800x600 parent at the origin with default anchors, pivot and size, scale 2 and offset
  // (10, 0) put the pivot at (420, 300) and the lower-left corner at (320, 200).
  const Vector2 pivotAt = anchorLow + Vector2::Scale(anchorSize, pivot) + anchoredPosition * scale;
  const Vector2 min = pivotAt - Vector2::Scale(size, pivot);
  return {min.x, min.y, size.x, size.y};
}

}  // namespace engine
