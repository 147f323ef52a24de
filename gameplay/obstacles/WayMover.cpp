#include "gameplay/obstacles/WayMover.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "gameplay/obstacles/WayPath.h"

namespace k3stor {

namespace {
constexpr float kNoDirection = 1e-5f;
}  // namespace

void WayMover::Start() {
  if (!wayPath || wayPath->wayPoints.empty()) {
    engine::Debug::LogError(kNoPath);
    return;
  }
  if (!(moveSpeed > 0.0f)) {
    engine::Debug::LogError(kBadSpeed);
    return;
  }
  StartRoutine(MoveAfterDelay());
}

engine::Routine WayMover::MoveAfterDelay() {
  co_await engine::WaitForSeconds(delayTime);
  MoveToNextWaypoint();
}

void WayMover::MoveToNextWaypoint() {
  const auto& points = wayPath->wayPoints;
  if (currentWaypointIndex >= static_cast<int>(points.size())) {
    engine::Debug::Log(kLoopDone);
    currentWaypointIndex = 0;
    if (points[0]) transform()->set_position(points[0]->position());
  }
  targetWaypoint = points[currentWaypointIndex];
  if (!targetWaypoint) {
    // A missing point is passed over in the next frame, like a leg of no length.
    engine::Tweens::DelayedCall(0.0f, [this] { OnLegDone(); }).SetTarget(this);
    return;
  }
  const engine::Vector3 to = targetWaypoint->position();
  const float duration = engine::Vector3::Distance(transform()->position(), to) / moveSpeed;
  // A leg of no length is a tween of no length: it completes in the next frame's tween pass, so
  // a path whose points coincide advances one point a frame rather than looping here.
  engine::Tweens::Move(transform(), to, duration)
      .SetEase(engine::Ease::Linear)
      .SetTarget(this)
      .OnComplete([this] { OnLegDone(); });
}

void WayMover::OnLegDone() {
  ++currentWaypointIndex;
  MoveToNextWaypoint();
}

void WayMover::Update() {
  if (!targetWaypoint) return;
  engine::Vector3 direction = targetWaypoint->position() - transform()->position();
  direction = direction.magnitude() > kNoDirection ? direction.normalized() : engine::Vector3::zero();
  direction.y = 0.0f;
  if (direction == engine::Vector3::zero()) return;
  const engine::Quaternion facing = engine::Quaternion::LookRotation(direction);
  transform()->set_rotation(engine::Quaternion::Slerp(
      transform()->rotation(), facing, engine::Time::deltaTime() * rotationSpeed));
}

}  // namespace k3stor
