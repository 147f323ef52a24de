/*
 * Start looks up the animator and body on triggerObject once, and the trigger callbacks then act
 * on those cached pointers when the collider carries the player tag. Particles play on each player
 * entry whatever the style, while the other entry effects depend on triggerStyle.
 */
#include "gameplay/obstacles/TriggerAnimation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/vehicles/PlayerTag.h"

namespace k3stor {

void TriggerAnimation::Start() {
  // Returning here leaves both cached pointers null, so a player entry still plays the particles
  // but skips the animator and physics steps.
  if (!triggerObject) {
    engine::Debug::LogWarning(kNoTriggerObject + gameObject()->name());
    return;
  }
  animator_ = triggerObject->GetComponent<engine::Animator>();
  body_ = triggerObject->GetComponent<engine::Rigidbody>();
  if (!animator_)
    engine::Debug::LogWarning("Animator component not found on " + triggerObject->name());
  if (!body_) engine::Debug::LogWarning("Rigidbody component not found on " + triggerObject->name());
}

void TriggerAnimation::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag(kPlayerTag)) return;
  if (animator_) {
    if (triggerStyle == TriggerStyle::AnimatorTrigger) animator_->SetTrigger(animationName);
    if (triggerStyle == TriggerStyle::AnimatorBool) animator_->SetBool(animationName, true);
  }
  for (engine::ParticleSystem* effect : particles) {
    if (effect) effect->Play();
  }
  if (triggerStyle == TriggerStyle::PhysicsBody && body_) body_->set_isKinematic(false);
  if (triggerStyle == TriggerStyle::SceneObject && triggerObject) {
    triggerObject->SetActive(true);
    if (body_) body_->set_isKinematic(false);
  }
  engine::Debug::Log("TriggerAnimation -> OnTriggerEnter -> " + other->gameObject()->name());
}

void TriggerAnimation::OnTriggerExit(engine::Collider* other) {
  if (!other->CompareTag(kPlayerTag)) return;
  if (animator_ && triggerStyle != TriggerStyle::AnimatorBool)
    animator_->SetBool(animationName, false);
  // An object whose body was handed to physics on entry stays shown; one without a body is hidden
  // again, if deaciveOnExit allows it.
  if (triggerStyle == TriggerStyle::SceneObject && triggerObject && !body_ && deaciveOnExit)
    triggerObject->SetActive(false);
}

}  // namespace k3stor
