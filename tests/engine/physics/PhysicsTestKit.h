/*
 * Sets up and runs physics scenes in a few calls. A test makes colliders first, optionally under a
 * parent object, then gives the object or that parent a Rigidbody, and advances time in fixed
 * steps. To watch contacts it attaches a recorder that appends text lines to a vector owned by the
 * test.
 */
#pragma once
// Small builders and a contact recorder shared by the physics tests.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace kart::testing {

// Fifty steps make one second. Expected speeds and distances in the tests are worked out from this
// value.
inline constexpr float kStep = 0.02f;

// One frame of one fixed step, `count` times.
inline void Steps(int count) {
  for (int i = 0; i < count; ++i) engine::Runner::Step(kStep);
}

// The position is in world space and is set after parenting, so for a child it is not an offset
// from the parent.
inline engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                               const engine::Vector3& size, bool trigger = false,
                               engine::Transform* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->set_position(position);
  go->AddComponent<engine::BoxCollider>([&](engine::BoxCollider& box) {
    box.set_size(size);
    box.set_isTrigger(trigger);
  });
  return go;
}

inline engine::GameObject* Sphere(const std::string& name, const engine::Vector3& position,
                                  float radius, bool trigger = false) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->set_position(position);
  go->AddComponent<engine::SphereCollider>([&](engine::SphereCollider& sphere) {
    sphere.set_radius(radius);
    sphere.set_isTrigger(trigger);
  });
  return go;
}

// Gives the object a body, dynamic and under gravity unless told otherwise. Child colliders
// created beforehand become parts of its compound shape.
inline engine::Rigidbody* Body(engine::GameObject* go, float mass = 1.0f, bool kinematic = false,
                               bool gravity = true) {
  return go->AddComponent<engine::Rigidbody>([&](engine::Rigidbody& rb) {
    rb.set_mass(mass);
    rb.set_isKinematic(kinematic);
    rb.set_useGravity(gravity);
  });
}

// The ground most tests stand on: a static 20 x 1 x 20 box whose top is at y = 0.
inline engine::GameObject* Ground() { return Box("ground", {0, -0.5f, 0}, {20, 1, 20}); }

// Writes "<label> <Event> <other object>" for every contact call it receives.
class ContactLog : public engine::Behaviour {
 public:
  // Not owned: the vector must outlive the calls made to this component. While null, nothing is
  // written, but collisions are still kept and counted.
  std::vector<std::string>* lines = nullptr;
  std::string label;
  engine::Collision lastCollision;
  // Counts enter, stay and exit alike. Trigger calls do not change it.
  int collisionCalls = 0;

  void OnTriggerEnter(engine::Collider* other) override { Write("TriggerEnter", other); }
  void OnTriggerStay(engine::Collider* other) override { Write("TriggerStay", other); }
  void OnTriggerExit(engine::Collider* other) override { Write("TriggerExit", other); }
  void OnCollisionEnter(const engine::Collision& c) override { Keep("CollisionEnter", c); }
  void OnCollisionStay(const engine::Collision& c) override { Keep("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { Keep("CollisionExit", c); }

 private:
  void Keep(const char* event, const engine::Collision& c) {
    // Kept as a copy so a test can look at it after the callback has returned.
    lastCollision = c;
    ++collisionCalls;
    Write(event, c.collider);
  }
  void Write(const char* event, engine::Collider* other) {
    // With the label car, touching the ground gives "car CollisionEnter ground".
    if (lines) lines->push_back(label + " " + event + " " + other->gameObject()->name());
  }
};

inline ContactLog* Listen(engine::GameObject* go, std::vector<std::string>& lines,
                          const std::string& label) {
  return go->AddComponent<ContactLog>([&](ContactLog& log) {
    log.lines = &lines;
    log.label = label;
  });
}

}  // namespace kart::testing
