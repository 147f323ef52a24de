#pragma once
// A path of waypoints (transforms) that a WayMover travels. While authoring it draws a sphere at
// each point and a line between consecutive ones; `AddWayPoint` appends a point.

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine

namespace k3stor {

class WayPath : public engine::Behaviour {
 public:
  // What the authoring view draws: spheres at the points, lines between consecutive ones.
  struct Gizmos {
    std::vector<engine::Vector3> spheres;
    std::vector<std::pair<engine::Vector3, engine::Vector3>> lines;
  };

  std::vector<engine::Transform*> wayPoints;
  engine::Color pathColor{0.0f, 1.0f, 0.0f, 1.0f};
  float gizmoSize = 0.5f;
  bool showGizmos = true;

  // Authoring: a new child "WayPoint_<n>" (n = count + 1) at the path's position plus the count
  // along world forward, appended to `wayPoints`.
  engine::Transform* AddWayPoint();
  // Authoring: what is drawn now (nothing when hidden or with fewer than two points).
  Gizmos DrawGizmos() const;
};

}  // namespace k3stor
