#pragma once
// A trigger that, when the player enters it, fires an animator trigger or bool, plays particle
// effects, releases a physical body or shows an object, by its style; leaving it undoes the
// animator bool and hides the shown object. Missing parts are reported when it starts and then
// skipped.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace k3stor {

class TriggerAnimation : public engine::Behaviour {
 public:
  enum class TriggerStyle {
    Particle = 0,
    AnimatorTrigger = 1,
    AnimatorBool = 2,
    PhysicsBody = 3,
    SceneObject = 4,
  };

  static constexpr const char* kNoTriggerObject = "TriggerAnimation has no triggerObject on ";

  TriggerStyle triggerStyle = TriggerStyle::Particle;
  std::string animationName;
  engine::GameObject* triggerObject = nullptr;
  bool deaciveOnExit = true;
  std::vector<engine::ParticleSystem*> particles;

  engine::Animator* animator() const { return animator_; }
  engine::Rigidbody* body() const { return body_; }

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  engine::Animator* animator_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
};

}  // namespace k3stor
