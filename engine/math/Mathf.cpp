/*
 * Holds the longer Mathf routines: spring smoothing and power-of-two rounding. The smoothing
 * overloads without a time step read Time::deltaTime() and forward, and the angle versions reduce
 * to the scalar spring.
 */
#include "engine/math/Mathf.h"

#include "engine/core/Time.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // Keeps the division below finite, and keeps an infinite maxSpeed times zero from becoming NaN.
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715, about 0.368.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the target closer: maxSpeed 10 with smoothTime 0.3 lets the spring see
  // at most 3 units of distance.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot: once past the original target, stop there.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  // Moves the target onto the nearest turn: from 350 to 10 the target becomes 370. The result is
  // not wrapped back to 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed) {
  return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  if (value > (1 << 30)) return 1 << 30;  // the largest int power of two
  // Subtracting 1 first keeps exact powers unchanged. The shifts then fill every bit below the
  // highest: 5 becomes 4, then 7, then 8.
  unsigned v = static_cast<unsigned>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 1) return 1;
  const int next = NextPowerOfTwo(value);
  if (next == value) return value;
  const int prev = next >> 1;
  if (next < value) return next;  // saturated at 2^30
  // For 5 the distances are 1 and 3, giving 4; for 6 they are both 2, giving 8.
  return (value - prev) < (next - value) ? prev : next;
}

}  // namespace engine
