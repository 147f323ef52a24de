#pragma once
// RectTransform: where a UI element sits in its parent's rect. The anchors (fractions of the
// parent rect) give a reference rect; sizeDelta is added to its size, and anchoredPosition moves
// the pivot from the anchors' reference point. Sizes and positions are in canvas units, which the
// canvas's scale factor turns into pixels. The resolved rect is computed on demand from the
// parent chain up to the canvas, so it is always current and costs nothing to keep.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 anchoredPosition;

  // Stretches the element over its whole parent rect (anchors 0..1, no size or offset).
  void StretchToParent();

  // The rect in screen pixels. A canvas's own rect is its root rect (Canvas::rootRect); an
  // element outside any canvas resolves against the screen at scale 1.
  Rect rect() const;
  // The rect inside a parent rect already resolved, at the canvas's scale (for walks down a
  // tree, which then need not resolve each parent again).
  Rect RectIn(const Rect& parent, float scale) const;
  // The nearest enclosing enabled canvas (on this object or a parent), or nullptr.
  Canvas* canvas() const;
  // The rect transform of the parent object, or nullptr.
  RectTransform* parentRect() const;
};

}  // namespace engine
