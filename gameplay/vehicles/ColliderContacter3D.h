#pragma once
// The car's trigger relay, placed on its trigger box: forwards the box's trigger and collision
// hooks to listeners as multicast events.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

class ColliderContacter3D : public engine::Behaviour {
 public:
  engine::Event<engine::Collider*> OnActionTriggerEnter;
  engine::Event<engine::Collider*> OnActionTriggerStay;
  engine::Event<engine::Collider*> OnActionTriggerExit;
  engine::Event<const engine::Collision&> OnActionCollisionEnter;
  engine::Event<const engine::Collision&> OnActionCollisionStay;
  engine::Event<const engine::Collision&> OnActionCollidionExit;

  void OnTriggerEnter(engine::Collider* other) override { OnActionTriggerEnter(other); }
  void OnTriggerStay(engine::Collider* other) override { OnActionTriggerStay(other); }
  void OnTriggerExit(engine::Collider* other) override { OnActionTriggerExit(other); }
  void OnCollisionEnter(const engine::Collision& c) override { OnActionCollisionEnter(c); }
  void OnCollisionStay(const engine::Collision& c) override { OnActionCollisionStay(c); }
  void OnCollisionExit(const engine::Collision& c) override { OnActionCollidionExit(c); }
};
