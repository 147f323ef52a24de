#pragma once
// Layout groups: place the active children (with a RectTransform) of their object from its
// top-left corner inward by the padding, in sibling order. Children are anchored to that corner;
// sizes and offsets are in canvas units.
//   HorizontalLayoutGroup: in a row, each child at its own size, spacing apart.
//   GridLayoutGroup: in rows of cellSize cells, spacing apart; a fixed column count, or as many
//   columns as fit the group's width (at least one).

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutController.h"

namespace engine {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class HorizontalLayoutGroup : public LayoutController {
 public:
  Padding padding;
  float spacing = 0.0f;

  void ApplyLayout() override;
};

class GridLayoutGroup : public LayoutController {
 public:
  enum class Constraint { Flexible, FixedColumnCount };

  Padding padding;
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // The column count the layout uses now.
  int ColumnCount() const;
  void ApplyLayout() override;
};

}  // namespace engine
