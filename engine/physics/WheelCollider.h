#pragma once
// WheelCollider: one wheel of a car. The wheels sit on objects below the car's Rigidbody; all
// enabled wheels under one body make one vehicle, built when the body and its wheels are in
// the world and rebuilt when a wheel joins or leaves.
//
// Each fixed step a wheel casts a ray from its hard point (`center` on its object) down its
// object's -Y axis, `suspensionDistance` plus `radius` long. It skips triggers, the car's own
// colliders and layers the collision matrix keeps apart from the wheel's layer. On a hit the
// suspension spring pushes the body up, and the wheel drives, brakes and grips along the
// ground. Sizes are in the wheel's local space (scaled by its object's Y scale); torques in
// newton-metres, angles in degrees. While the body is kinematic the wheels are off the car:
// not grounded, no forces.
//
// Not a Collider: physics queries and contacts never see wheels.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class Rigidbody;
class VehicleRig;

class WheelCollider final : public Behaviour {
 public:
  ~WheelCollider() override;

  float radius() const { return radius_; }
  void set_radius(float value);
  // The wheel's own mass, kilograms: how hard its torques spin it while it is off the ground.
  float mass() const { return mass_; }
  void set_mass(float value);
  // Drive torque on the axle: positive rolls the car forward (+Z of the wheel).
  float motorTorque() const { return motorTorque_; }
  void set_motorTorque(float value);
  // Brake torque (at least 0): slows the wheel whatever the motor does, never reverses it.
  float brakeTorque() const { return brakeTorque_; }
  void set_brakeTorque(float value);
  // Steering about the wheel's up axis: positive turns right.
  float steerAngle() const { return steerAngle_; }
  void set_steerAngle(float value);
  // Revolutions per minute: positive while rolling forward.
  float rpm() const { return rpm_; }

  // The suspension: how far the wheel may travel down from its hard point, and the spring.
  float suspensionDistance() const { return suspensionDistance_; }
  void set_suspensionDistance(float value);
  const JointSpring& suspensionSpring() const { return suspensionSpring_; }
  void set_suspensionSpring(const JointSpring& value);
  // Where the sideways grip pushes the body, metres up from the bottom of the wheel: 0 is at
  // the ground, higher points roll the car less in turns.
  float forceAppPointDistance() const { return forceAppPointDistance_; }
  void set_forceAppPointDistance(float value) { forceAppPointDistance_ = value; }
  // The wheel's hard point in its object's local space.
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& value);

  // The body the wheel belongs to: the nearest Rigidbody on its object or an ancestor.
  Rigidbody* attachedRigidbody() const;

  // As of the last fixed step.
  bool isGrounded() const { return grounded_; }
  // The ground contact; false (and `hit` left alone) while the wheel is in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel's centre and rotation now (suspension travel, steering and spin included): for
  // placing a wheel model.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VehicleRig;
  friend class VehicleSet;

  // The object's Y scale, which sizes radius and suspension distance.
  float Scale() const;
  // Suspension travel (metres down from the hard point) where the spring is at rest.
  float RestTravel() const;
  // Sets the simulated state back to a wheel in the air.
  void Lift();
  void WakeBody() const;

  float radius_ = 0.5f;
  float mass_ = 20.0f;
  float motorTorque_ = 0.0f;
  float brakeTorque_ = 0.0f;
  float steerAngle_ = 0.0f;
  float suspensionDistance_ = 0.3f;
  JointSpring suspensionSpring_{35000.0f, 4500.0f, 0.5f};
  float forceAppPointDistance_ = 0.0f;
  Vector3 center_ = Vector3::zero();

  // Kept by the world's vehicles; the rest is written by the vehicle each fixed step.
  bool registered_ = false;
  VehicleRig* rig_ = nullptr;
  bool grounded_ = false;
  WheelHit hit_;
  float travel_ = 0.0f;     // metres down from the hard point, while grounded
  float spinSpeed_ = 0.0f;  // radians per second about the axle
  float spinAngle_ = 0.0f;  // degrees, in [0, 360)
  float rpm_ = 0.0f;
};

}  // namespace engine
