/*
 * Forwards both Vector3 smoothing overloads to the helper that Vector2 also uses, the shorter one
 * by way of the longer.
 */
#include "engine/math/Vector3.h"

#include "engine/core/Time.h"
#include "engine/math/detail/SmoothDamp.h"

namespace engine {

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed,
                                  deltaTime);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed) {
  // Supplies the current time step, so callers stepping by another interval must use the
  // six-argument overload.
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

}  // namespace engine
