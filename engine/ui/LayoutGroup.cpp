/*
 * Places children by writing their anchors and anchoredPosition, from which RectTransform later
 * resolves pixel rects. Both groups walk the children through ForEachLaidOutChild and hand
 * PlaceFromTopLeft offsets in canvas units.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Puts child's top-left corner at (x, y) below and right of its parent's top-left, in units.
void PlaceFromTopLeft(RectTransform& child, float x, float y) {
  // Equal anchors leave no anchor span, so the child's size is just its sizeDelta, as the formula
  // below assumes.
  child.anchorMin = {0.0f, 1.0f};
  child.anchorMax = {0.0f, 1.0f};
  // A 100x50 child with a centred pivot placed at (10, 20) gets (60, -45); y is negated because
  // the rect's y axis points up.
  child.anchoredPosition = {x + child.sizeDelta.x * child.pivot.x,
                            -(y + child.sizeDelta.y * (1.0f - child.pivot.y))};
}

// Calls place(child, index) for each active child with a RectTransform, in sibling order.
template <class Place>
void ForEachLaidOutChild(const Transform& parent, Place place) {
  // Counts only the children placed, so an inactive one leaves no empty cell in the grid.
  int index = 0;
  for (int i = 0; i < parent.childCount(); ++i) {
    GameObject* object = parent.GetChild(i)->gameObject();
    if (!object->activeSelf()) continue;
    auto* rect = object->GetComponent<RectTransform>();
    if (rect != nullptr) place(*rect, index++);
  }
}

}  // namespace

void HorizontalLayoutGroup::ApplyLayout() {
  float x = padding.left;
  ForEachLaidOutChild(*transform(), [&](RectTransform& child, int) {
    PlaceFromTopLeft(child, x, padding.top);
    x += child.sizeDelta.x + spacing;
  });
}

int GridLayoutGroup::ColumnCount() const {
  if (constraint == Constraint::FixedColumnCount) return std::max(constraintCount, 1);
  const RectTransform* own = rectTransform();
  if (own == nullptr) return 1;
  const Canvas* canvas = own->canvas();
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  // rect() is in pixels while padding and cells are in canvas units, hence the division by scale.
  const float width = own->rect().width / scale - padding.left - padding.right;
  const float step = cellSize.x + spacing.x;
  if (step <= 0.0f) return 1;
  // n columns need only n - 1 gaps, so one spacing is added first: width 320, cells 100 and
  // spacing 10 give 330 / 110 = 3.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

void GridLayoutGroup::ApplyLayout() {
  const int columns = ColumnCount();
  ForEachLaidOutChild(*transform(), [&](RectTransform& child, int index) {
    // Set before placing, because PlaceFromTopLeft reads sizeDelta.
    child.sizeDelta = cellSize;
    const int column = index % columns;
    const int row = index / columns;
    PlaceFromTopLeft(child, padding.left + column * (cellSize.x + spacing.x),
                     padding.top + row * (cellSize.y + spacing.y));
  });
}

}  // namespace engine
