/*
 * Keeps only the centre and half size, deriving both corners on demand; changes by corner go
 * through SetMinMax, which converts back.
 */
#pragma once
// An axis-aligned box in world space: a centre and half its size on each axis.

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size: (2, 4, 6) is stored as extents (1, 2, 3).
  constexpr Bounds(const Vector3& center_, const Vector3& size)
      : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    // Uses the extents just computed, so the order matters: corners 0 and 5 give extent 2.5, then
    // centre 2.5.
    center = min + extents;
  }
  // Grows the box to hold `point`.
  constexpr void Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  constexpr bool Contains(const Vector3& point) const {
    const Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
  }
  // Inclusive like Contains, so boxes that merely share a face intersect.
  constexpr bool Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
           hi.z >= olo.z;
  }
};

}  // namespace engine
