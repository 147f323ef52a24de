#pragma once
// What OnCollisionEnter / Stay / Exit receive: the other collider, its body and the contact
// points, as seen from the receiving side. A plain value: copying it keeps every field valid
// (the pointed-to objects aside, which follow the usual lifetime rules).

#include <array>
#include <span>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  // Contact points kept per collision; further points of the same pair are dropped.
  static constexpr int kMaxContacts = 16;

  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
  // The other body's object, else the other collider's object.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // Velocity of the other side minus that of this side, at the start of the step that found
  // the contact (so an impact reads its approach speed).
  Vector3 relativeVelocity;
  // Total impulse the solver applied to this side to keep the pair apart in that step.
  Vector3 impulse;

  int contactCount() const { return contactCount_; }
  // Throws ArgumentOutOfRangeException("index") outside [0, contactCount).
  const ContactPoint& GetContact(int index) const;
  std::span<const ContactPoint> contacts() const {
    return {contacts_.data(), static_cast<size_t>(contactCount_)};
  }
  // Copies up to out.size() points; returns how many.
  int GetContacts(std::span<ContactPoint> out) const;

  // Filled by the engine; points past kMaxContacts are ignored.
  void AddContact(const ContactPoint& contact);
  void ClearContacts() { contactCount_ = 0; }

 private:
  std::array<ContactPoint, kMaxContacts> contacts_{};
  int contactCount_ = 0;
};

}  // namespace engine
