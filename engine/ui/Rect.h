#pragma once
// An axis-aligned rectangle in screen pixels: its lower-left corner and its size.

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on a shared edge hits both neighbours (the top-most one wins).
  bool Contains(const Vector2& point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
