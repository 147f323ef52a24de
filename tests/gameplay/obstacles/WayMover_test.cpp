// Waypoint movers: leg timing, the jump back to the first point, facing, and refused set-ups.

#include "gameplay/obstacles/WayMover.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "gameplay/obstacles/WayPath.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Runner;
using engine::Vector3;
using k3stor::WayMover;
using k3stor::WayPath;
using kart::testing::Near;

// Sends a mover along lists of waypoints and checks where it stands at given game times, which way
// it faces and what it logs. Path builds the waypoints as children of a path object, and Mover
// attaches the component with its path and speed set. Travel time follows from leg length divided
// by speed, so the expected positions can be worked out by hand. RunTo waits for an absolute game
// time, which makes the order of calls within a test matter.
class WayMoverTest : public kart::testing::EngineTest {
 protected:
  static WayPath* Path(const std::vector<Vector3>& at) {
    WayPath* path = engine::GameObject::Create("Path")->AddComponent<WayPath>();
    for (const Vector3& p : at) {
      // The path object stays at the origin, and set_position gives the world place; wayPoints
      // holds the points in the order they are visited.
      engine::GameObject* point = engine::GameObject::Create("Point", path->transform());
      point->transform()->set_position(p);
      path->wayPoints.push_back(point->transform());
    }
    return path;
  }

  static WayMover* Mover(WayPath* path, float speed = 2.0f) {
    return engine::GameObject::Create("Mover")->AddComponent<WayMover>([&](WayMover& m) {
      m.wayPath = path;
      m.moveSpeed = speed;
    });
  }

  static void RunTo(float time) {
    Runner::RunUntil([&] { return engine::Time::time() >= time; }, 60.0f);
  }
};

TEST_F(WayMoverTest, TakesDistanceOverSpeedPerLegAndJumpsBackToTheFirstPoint) {
  // The mover starts on the first point, so that leg takes no time. The two 10 m legs then last 10
  // / 2 = 5 s each, and a loop ends at about 10 s.
  WayPath* path = Path({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  WayMover* mover = Mover(path);
  mover->transform()->set_position({0, 0, 0});
  // {time, where}: the first leg has no length; then 5 s per 10 m leg at 2 m/s.
  const std::vector<std::pair<float, Vector3>> expected = {
      {2.5f, {0, 0, 5}}, {5.0f, {0, 0, 10}}, {7.5f, {5, 0, 10}}, {9.95f, {10, 0, 10}}};
  for (const auto& [time, where] : expected) {
    RunTo(time);
    EXPECT_TRUE(Near(mover->transform()->position(), where, 0.25f)) << "at " << time << " s";
  }
  // At 9.95 s the last leg is still running, so the loop's end has not been logged yet.
  EXPECT_EQ(log.Count(WayMover::kLoopDone), 0);
  // After the last point: put on the first at once, and on along the path again.
  RunTo(10.15f);
  EXPECT_EQ(log.Count(WayMover::kLoopDone), 1);
  EXPECT_TRUE(Near(mover->transform()->position(), {0, 0, 0}, 0.25f));
  // The second loop begins near 10 s; 2.5 s later the mover is halfway along the 10 m leg again,
  // at z = 5.
  RunTo(12.6f);
  EXPECT_TRUE(Near(mover->transform()->position(), {0, 0, 5}, 0.25f));
}

TEST_F(WayMoverTest, TurnsTowardItsTargetOnTheHorizontalPlane) {
  WayMover* mover = Mover(Path({{10, 5, 0}}));  // ahead on +x, above
  // The target is about 11.2 m away, some 5.6 s at 2 m/s, so the mover is still on its leg here.
  // Its forward has no y part although the point lies 5 m higher.
  Runner::RunFor(3.0f);
  EXPECT_TRUE(Near(mover->transform()->forward(), {1, 0, 0}, 0.01f));
}

TEST_F(WayMoverTest, WaitsItsDelayBeforeTheFirstLeg) {
  WayMover* mover = Mover(Path({{0, 0, 10}}));
  // Set after the component was added but before any frame has run, which is early enough for the
  // delay to count.
  mover->delayTime = 1.0f;
  RunTo(0.9f);
  EXPECT_TRUE(Near(mover->transform()->position(), {0, 0, 0}, 1e-4f));
  RunTo(2.0f);
  // One second of waiting and one of travel at 2 m/s give z = 2.
  EXPECT_TRUE(Near(mover->transform()->position(), {0, 0, 2}, 0.1f));
}

TEST_F(WayMoverTest, ABadPathOrSpeedIsRefusedWithItsLogLine) {
  struct Case {
    bool path;
    int points;
    float speed;
    const char* line;
  };
  // A missing path and a path without points share one message; zero and negative speed share the
  // other.
  for (const Case c : {Case{false, 0, 2, WayMover::kNoPath}, Case{true, 0, 2, WayMover::kNoPath},
                       Case{true, 2, 0, WayMover::kBadSpeed},
                       Case{true, 2, -1, WayMover::kBadSpeed}}) {
    SCOPED_TRACE(c.line);
    kart::testing::ResetEngine();
    log.Clear();
    // The points lie 10 m from the mover's start, so any movement in spite of the refusal would be
    // seen.
    std::vector<Vector3> points(static_cast<size_t>(c.points), Vector3{0, 0, 10});
    WayMover* mover = Mover(c.path ? Path(points) : nullptr, c.speed);
    Runner::RunFor(2.0f);
    EXPECT_EQ(log.Count(c.line), 1);
    EXPECT_TRUE(Near(mover->transform()->position(), {0, 0, 0}, 1e-4f));
    EXPECT_EQ(mover->targetWaypoint, nullptr);
  }
}

TEST_F(WayMoverTest, LegsOfNoLengthEachCompleteAtTheNextUpdate) {
  WayMover* mover = Mover(Path({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
  Runner::StepFrames(2);  // started; the first leg's tween is running
  // Six completions over three points pass the end of the list exactly twice, whatever index the
  // loop starts from; hence the two loop messages below.
  for (int frame = 0; frame < 6; ++frame) {
    const int before = mover->currentWaypointIndex;
    Runner::Step();
    EXPECT_EQ(mover->currentWaypointIndex, (before + 1) % 3) << "frame " << frame;
  }
  EXPECT_EQ(log.Count(WayMover::kLoopDone), 2);
}

}  // namespace
