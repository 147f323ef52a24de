/*
 * Forwards both Vector2 smoothing overloads to a shared helper, the shorter one by way of the
 * longer.
 */
#include "engine/math/Vector2.h"

#include "engine/core/Time.h"
#include "engine/math/detail/SmoothDamp.h"

namespace engine {

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed,
                                  deltaTime);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed) {
  // Six arguments select the other overload, so this does not recurse. The time step is read anew
  // on each call.
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

}  // namespace engine
