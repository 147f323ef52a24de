// Way paths: the authoring operation that adds points, and what the authoring view draws.

#include "gameplay/obstacles/WayPath.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using k3stor::WayPath;
using kart::testing::Near;

// Adds waypoints to a path placed and turned away from the defaults, then checks their names,
// parent and positions and what is drawn for them.
class WayPathTest : public kart::testing::EngineTest {};

TEST_F(WayPathTest, AddWayPointNamesAndPlacesEachNewPointUnderThePath) {
  engine::GameObject* go = engine::GameObject::Create("Path");
  go->transform()->set_position({5, 1, 0});
  go->transform()->set_eulerAngles({0, 90, 0});  // world forward, not the path's own
  WayPath* path = go->AddComponent<WayPath>();
  EXPECT_TRUE(path->DrawGizmos().spheres.empty());
  // The points land at (5, 1, 0), (5, 1, 1) and (5, 1, 2), one metre apart along world z; the
  // path's own forward, turned 90 degrees, would have moved them along x.
  for (int i = 0; i < 3; ++i) path->AddWayPoint();

  ASSERT_EQ(path->wayPoints.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    engine::Transform* point = path->wayPoints[i];
    EXPECT_EQ(point->gameObject()->name(), "WayPoint_" + std::to_string(i + 1));
    EXPECT_EQ(point->parent(), go->transform());
    EXPECT_TRUE(Near(point->position(), {5, 1, static_cast<float>(i)}, 1e-4f));
  }
  const WayPath::Gizmos drawn = path->DrawGizmos();
  EXPECT_EQ(drawn.spheres.size(), 3u);
  // Three points give two lines: the drawn path is open, with no line from the last point back to
  // the first.
  EXPECT_EQ(drawn.lines.size(), 2u);
  path->showGizmos = false;
  EXPECT_TRUE(path->DrawGizmos().lines.empty());
}

}  // namespace
