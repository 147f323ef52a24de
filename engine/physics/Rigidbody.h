#pragma once
// Rigidbody: puts its object under the physics simulation. A dynamic body is moved by gravity,
// forces and contacts, and writes its pose to its transform after every fixed step; a
// kinematic body follows its transform (read before every step) and pushes dynamic bodies
// without being pushed. Setting the transform of a dynamic body by hand teleports it; its
// velocity is kept.
//
// Frozen axes are world axes unless the rotation freezes are set to the body's own axes.
//
// Units: metres, kilograms, seconds; angular velocity in radians per second about world axes
// (a positive angle turns clockwise looking along the axis, as Transform::Rotate does).
// Values set before the body is in the world (on an inactive object) apply when it enters.
// Deactivating the object takes the body out of the world and drops its velocity.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/RigidbodyInterpolation.h"

namespace engine {

struct BodyRecord;

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  // Clamped to at least 1e-7.
  void set_mass(float value);
  // Linear and angular drag: each step velocities are multiplied by 1 / (1 + drag * dt).
  float drag() const { return drag_; }
  void set_drag(float value);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float value);

  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool value);
  // Making a body kinematic stops it; making it dynamic again starts it at rest.
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool value);

  Vector3 velocity() const;
  void set_velocity(const Vector3& value);
  Vector3 angularVelocity() const;
  void set_angularVelocity(const Vector3& value);
  // Angular speed cap, radians per second (default 7).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void set_maxAngularVelocity(float value);

  RigidbodyConstraints constraints() const { return constraints_; }
  void set_constraints(RigidbodyConstraints value);
  // The axes the rotation freezes name: the world's (default) or the body's own, which turn
  // with it (a car that may not roll about its own forward axis, whatever its heading).
  // Position freezes are always about world axes.
  Space rotationLockSpace() const { return rotationLockSpace_; }
  void set_rotationLockSpace(Space value);

  // Centre of mass in the body's local frame (position and rotation of its transform, no
  // scale). Until set, it is the volume-weighted centre of the body's solid colliders.
  Vector3 centerOfMass() const;
  void set_centerOfMass(const Vector3& value);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // Mass-normalised kinetic energy below which the body may fall asleep (default 0.005; 0 keeps
  // it awake).
  float sleepThreshold() const { return sleepThreshold_; }
  void set_sleepThreshold(float value);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void set_interpolation(RigidbodyInterpolation value) { interpolation_ = value; }
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void set_collisionDetectionMode(CollisionDetectionMode value);

  // The body's pose. Setting it moves the body and its transform at once.
  Vector3 position() const;
  void set_position(const Vector3& value);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& value);
  // Moves the body in the next fixed step: a kinematic body travels there (pushing what is in
  // the way) and its transform follows; a dynamic body is placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // Forces act in the next fixed step; impulses and velocity changes at once. All of them wake
  // the body and do nothing on a kinematic body.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
    AddForce(Vector3(x, y, z), mode);
  }
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);
  // Velocity of the body at a world point (linear plus angular part).
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void ApplyLocks();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  Vector3 velocity_ = Vector3::zero();
  Vector3 angularVelocity_ = Vector3::zero();
  float maxAngularVelocity_ = 7.0f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Space rotationLockSpace_ = Space::World;
  bool centerOfMassSet_ = false;
  Vector3 centerOfMass_ = Vector3::zero();
  float sleepThreshold_ = 0.005f;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  BodyRecord* record_ = nullptr;
};

}  // namespace engine
