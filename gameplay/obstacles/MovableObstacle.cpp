/*
 * Start picks one endless routine from the mode, and that routine then drives the motion,
 * advancing a little and yielding until the next frame. Shuttle works on world positions, while
 * Spin and Rock both turn the object through RotateAboutAxis. The mode and continuousRotation are
 * read once, at start, but the speeds, axis and angle are read again as the routine runs, so
 * changing those takes effect on the fly.
 */
#include "gameplay/obstacles/MovableObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace k3stor {

void MovableObstacle::Start() {
  switch (currentMode) {
    case Mode::Move:
      if (!pointA || !pointB) {
        engine::Debug::LogError("MovableObstacle has no pointA or pointB on " +
                                gameObject()->name());
        return;
      }
      StartRoutine(Shuttle());
      return;
    case Mode::Rotate:
      StartRoutine(continuousRotation ? Spin() : Rock());
      return;
  }
}

engine::Routine MovableObstacle::Shuttle() {
  // Both ends are copied once, so the route stays fixed even if the points move later, for
  // instance as children of this object.
  const engine::Vector3 a = pointA->position();
  const engine::Vector3 b = pointB->position();
  engine::Vector3 target = b;
  for (;;) {
    const engine::Vector3 at = transform()->position();
    if (engine::Vector3::Distance(at, target) > kArrived) {
      transform()->set_position(
          engine::Vector3::MoveTowards(at, target, moveSpeed * engine::Time::deltaTime()));
      co_await engine::NextFrame{};
    } else {
      // The comparison is between the copied ends, not the live position, which may still be up to
      // kArrived short of the target.
      target = target == b ? a : b;
      co_await engine::WaitForSeconds(waitTime);
    }
  }
}

engine::Routine MovableObstacle::Spin() {
  for (;;) {
    RotateAboutAxis(rotationSpeed * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
}

engine::Routine MovableObstacle::Rock() {
  for (;;) {
    const float magnitude = std::abs(rotationAngle);
    const float sign = rotatingForward ? 1.0f : -1.0f;
    float done = 0.0f;
    // The step follows each frame's time, so a time scale of 0 holds the swing where it is.
    while (done < magnitude) {
      // The last step is cut to what remains, so a swing out and the swing back cover the same
      // angle: 15 degrees at 30 per second with frames of 0.2 s gives steps of 6, 6 and 3.
      const float step = std::min(rotationSpeed * engine::Time::deltaTime(), magnitude - done);
      RotateAboutAxis(sign * step);
      done += step;
      co_await engine::NextFrame{};
    }
    if (magnitude == 0.0f) co_await engine::NextFrame{};  // a swing of nothing still yields
    rotatingForward = !rotatingForward;
  }
}

void MovableObstacle::RotateObject(float angle) {
  RotateAboutAxis(angle != 0.0f ? angle : rotationSpeed * engine::Time::deltaTime());
}

void MovableObstacle::RotateAboutAxis(float degrees) {
  switch (rotationAxis) {
    case Axis::X:
      transform()->Rotate(engine::Vector3::right(), degrees);
      return;
    case Axis::Y:
      transform()->Rotate(engine::Vector3::up(), degrees);
      return;
    case Axis::Z:
      transform()->Rotate(engine::Vector3::forward(), degrees);
      return;
  }
}

float MovableObstacle::GetCurrentAngle() const {
  const engine::Vector3 euler = transform()->eulerAngles();
  switch (rotationAxis) {
    case Axis::X:
      return euler.x;
    case Axis::Y:
      return euler.y;
    case Axis::Z:
      return euler.z;
  }
  return 0.0f;
}

}  // namespace k3stor
