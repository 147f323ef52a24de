/*
 * Grows the path by creating child objects and turns the point list into plain shapes for display.
 */
#include "gameplay/obstacles/WayPath.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace k3stor {

engine::Transform* WayPath::AddWayPoint() {
  const int count = static_cast<int>(wayPoints.size());
  engine::GameObject* point =
      engine::GameObject::Create("WayPoint_" + std::to_string(count + 1), transform());
  // The count was taken before the append, so the first point sits on the path itself and
  // WayPoint_3 lies two units ahead.
  point->transform()->set_position(transform()->position() +
                                   engine::Vector3::forward() * static_cast<float>(count));
  wayPoints.push_back(point->transform());
  return point->transform();
}

WayPath::Gizmos WayPath::DrawGizmos() const {
  Gizmos out;
  if (!showGizmos || wayPoints.size() < 2) return out;
  for (size_t i = 0; i < wayPoints.size(); ++i) {
    // A missing point also breaks the line on both sides: A, null, C gives two spheres and no
    // line.
    if (!wayPoints[i]) continue;
    out.spheres.push_back(wayPoints[i]->position());
    if (i + 1 < wayPoints.size() && wayPoints[i + 1])
      out.lines.emplace_back(wayPoints[i]->position(), wayPoints[i + 1]->position());
  }
  return out;
}

}  // namespace k3stor
