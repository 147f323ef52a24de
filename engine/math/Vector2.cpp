#include "engine/math/Vector2.h"

#include "engine/core/Time.h"

namespace engine {

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const Vector2 originalTo = target;
  Vector2 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqDist = change.sqrMagnitude();
  if (sqDist > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqDist));
  target = current - change;

  const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector2 output = target + (change + temp) * exp;

  // Never overshoot: once past the original target, stop there.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = zero();
  }
  return output;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

}  // namespace engine
