/*
 * Solid and trigger contacts both lead to Release, which acts only while the body is still
 * kinematic.
 */
#include "gameplay/obstacles/PushableObstacle.h"

#include "engine/physics/Rigidbody.h"

namespace k3stor {

void PushableObstacle::OnCollisionEnter(const engine::Collision&) { Release(); }

void PushableObstacle::OnTriggerEnter(engine::Collider*) { Release(); }

void PushableObstacle::Release() {
  if (rb && rb->isKinematic()) rb->set_isKinematic(false);
}

}  // namespace k3stor
