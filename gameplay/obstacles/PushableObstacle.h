#pragma once
// An obstacle held still (kinematic) until anything touches it; from then on physics moves it.

#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace k3stor {

class PushableObstacle : public engine::Behaviour {
 public:
  engine::Rigidbody* rb = nullptr;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Release();
};

}  // namespace k3stor
