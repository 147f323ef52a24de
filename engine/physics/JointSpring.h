#pragma once
// A spring with a damper that pulls toward a target position. A wheel collider uses it for its
// suspension: `spring` in newtons per metre, `damper` in newton-seconds per metre, and
// `targetPosition` the rest point along the suspension distance (0 fully compressed, 1 fully
// extended).

namespace engine {

struct JointSpring {
  float spring = 0.0f;
  float damper = 0.0f;
  float targetPosition = 0.0f;

  friend bool operator==(const JointSpring&, const JointSpring&) = default;
};

}  // namespace engine
