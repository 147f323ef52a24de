#pragma once
// The kart drive model's tuning record. Speeds in units per second, accelerations in units per
// second squared.

struct KartStats {
  float TopSpeed = 10.0f;
  float Acceleration = 5.0f;
  float ReverseSpeed = 5.0f;
  float ReverseAcceleration = 4.0f;
  // Share of the acceleration still there at top speed (1: the same pull all the way up).
  float AccelerationCurve = 0.5f;
  // Deceleration while braking against the motion.
  float Braking = 10.0f;
  // Deceleration while neither accelerating nor braking.
  float CoastingDrag = 4.0f;
  // Share of the sideways slide taken out every 1/50 s while grounded (0 ice, 1 rails).
  float Grip = 0.95f;
  // Turning: yaw rate at full turn input is Steer x 0.3 radians per second.
  float Steer = 5.0f;
  // Extra gravity while airborne, in multiples of the world's gravity.
  float AddedGravity = 1.0f;
};
