#pragma once
// An obstacle that fades out when anything hits its solid part, vanishes, and comes back solid
// some seconds of game time later, fading in. Every hit during a fade starts another fade and,
// when that one ends, another revival.

#include "engine/core/Component.h"
#include "gameplay/obstacles/ColliderContacter3D.h"

namespace engine {
struct Collision;
}  // namespace engine

namespace k3stor {

class FadeMethod;

class FadingObstacle : public engine::Behaviour {
 public:
  static constexpr const char* kNothingToFade = "FadingObstacle has nothing to fade on ";

  float _fDelay = 0.0f;
  float _fDelayReviveAfterDisappear = 0.0f;
  ColliderContacter3D* _colliderContacter3D = nullptr;
  FadeMethod* _fadeMethod = nullptr;

  void Awake() override;

  void Disappear();
  void Revive();

 private:
  void OnHit(const engine::Collision& collision);
};

}  // namespace k3stor
