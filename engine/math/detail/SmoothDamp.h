/*
 * Moves a value one time step towards a target and rewrites currentVelocity in place, so the
 * caller must pass the same velocity back on the next step.
 */
#pragma once
// The critically damped spring behind Vector2::SmoothDamp and Vector3::SmoothDamp.

#include <cmath>

namespace engine::detail {

template <class V>
V SmoothDampVector(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  // The floor keeps omega finite for a zero or negative smoothTime.
  smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const V originalTo = target;
  V change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqDist = change.sqrMagnitude();
  // Caps the gap, and with it the speed: maxSpeed 10 and smoothTime 0.5 shorten a gap of 20 to 5.
  if (sqDist > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqDist));
  target = current - change;

  const V temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  V output = target + (change + temp) * exp;

  // Never overshoot: once past the original target, stop there.
  if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = V::zero();
  }
  return output;
}

}  // namespace engine::detail
