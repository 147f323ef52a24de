/*
 * Cycles an obstacle through hit, fade out, disappearance and return. A collision from the relay
 * starts the fade, the fade's end hides the relay's object, and a timed Revive shows it and fades
 * it in.
 */
#include "gameplay/obstacles/FadingObstacle.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/obstacles/ColliderContacter3D.h"
#include "gameplay/obstacles/FadeMethod.h"

namespace k3stor {

void FadingObstacle::Awake() {
  // Disappear starts Revive by this name, so the two strings must match.
  RegisterInvocable("Revive", [this] { Revive(); });
  if (!_colliderContacter3D) return;
  _colliderContacter3D->OnActionCollisionEnter.Add(
      this, engine::Event<const engine::Collision&>::Handler::Lambda(
                [this](const engine::Collision& c) { OnHit(c); }));
}

void FadingObstacle::OnHit(const engine::Collision&) {
  // Checked here because FadingObject would return without calling back, and Disappear would never
  // follow.
  if (!_fadeMethod || _fadeMethod->Materials.empty()) {
    engine::Debug::LogError(kNothingToFade + gameObject()->name());
    return;
  }
  // The fade belongs to the fader, which may outlive this component.
  _fadeMethod->FadingObject(0.0f, _fDelay, [self = engine::Ref<FadingObstacle>(this)] {
    if (self) self->Disappear();
  });
}

void FadingObstacle::Disappear() {
  if (_colliderContacter3D) _colliderContacter3D->gameObject()->SetActive(false);
  Invoke("Revive", _fDelayReviveAfterDisappear);
}

void FadingObstacle::Revive() {
  // Activated before the fade in, so contacts can be reported while the obstacle is still nearly
  // invisible.
  if (_colliderContacter3D) _colliderContacter3D->gameObject()->SetActive(true);
  if (_fadeMethod) _fadeMethod->FadingObject(1.0f, _fDelay);
}

}  // namespace k3stor
