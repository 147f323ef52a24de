/*
 * Reacts to two hub events: a change of car retargets the cameras, and a change of nitro state
 * shows or hides the speed effect. Awake adds both listeners and OnDestroy removes them, with
 * _bSubscribed recording whether there is anything to remove. SwitchBodyFollowOffset is
 * independent of both: it changes which camera object is active and leaves the targets alone.
 */
#include "game/flow/GM_Camera.h"

#include <string>
#include <type_traits>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent.h"

// ---- operations

void GM_Camera::SwitchBodyFollowOffset(int index) {
  const int count = static_cast<int>(_arrVirtualCamera.size());
  // An empty array has count 0, so every index is refused here.
  if (index < 0 || index >= count) {
    engine::Debug::LogError(engine::Format(
        "GM_Camera -> SwitchBodyFollowOffset -> index {0} outside 0..{1}", index, count - 1));
    return;
  }
  for (const engine::Ref<engine::VirtualCamera>& virtualCamera : _arrVirtualCamera) {
    if (virtualCamera) virtualCamera->gameObject()->SetActive(false);
  }
  // An empty slot at a valid index is accepted: no camera of the array stays active and the
  // current one becomes empty.
  virtualCameraCurrent = _arrVirtualCamera[static_cast<size_t>(index)];
  if (virtualCameraCurrent) virtualCameraCurrent->gameObject()->SetActive(true);
}

void GM_Camera::OnCarReferentCurrentChange(CarReferent* /*from*/, CarReferent* to) {
  engine::Transform* target = FollowTarget(to);
  if (!target) {
    engine::Debug::LogError(
        "GM_Camera -> OnCarReferentCurrentChange -> no collider to follow on the new car");
    // The cameras keep the target they had.
    return;
  }
  FollowCar(target);
}

void GM_Camera::OnNosStateChange(ENosState /*from*/, ENosState to) {
  switch (to) {
    case ENosState::Running:
      SetSpeedEffectActive(true);
      break;
    case ENosState::None:
    case ENosState::Full:
    case ENosState::Charging:
      // A full or charging tank hides the effect just as an empty one does.
      SetSpeedEffectActive(false);
      break;
    default:
      throw engine::ArgumentOutOfRangeException("to");
  }
}

void GM_Camera::FollowCar(engine::Transform* target) {
  // Inactive cameras are retargeted too, so a later SwitchBodyFollowOffset needs no target of its
  // own.
  for (const engine::Ref<engine::VirtualCamera>& virtualCamera : _arrVirtualCamera) {
    if (!virtualCamera) continue;
    virtualCamera->Follow = target;
    virtualCamera->LookAt = target;
  }
}

engine::Transform* GM_Camera::FollowTarget([[maybe_unused]] CarReferent* car) {
  if (!car) return nullptr;
  engine::Collider* collider = car->col.Get();
  return collider ? collider->transform() : nullptr;
}

// ---- lifecycle

void GM_Camera::Awake() {
  // Comes before the hub check, so the effect starts hidden even when there is no hub.
  SetSpeedEffectActive(false);
  GM_Action* actions = GM::Instant()->actions.Get();
  if (!actions) {
    engine::Debug::LogError("GM_Camera -> Awake -> the game manager has no hub to listen to");
    return;
  }
  actions->OnCarReferentCurrentChange +=
      engine::Event<CarReferent*,
                    CarReferent*>::Handler::Of<&GM_Camera::OnCarReferentCurrentChange>(this);
  actions->OnNosStateChange +=
      engine::Event<ENosState, ENosState>::Handler::Of<&GM_Camera::OnNosStateChange>(this);
  _bSubscribed = true;
}

void GM_Camera::OnDestroy() {
  if (!_bSubscribed) return;
  // The manager can go before this part during teardown; without a hub there is no list to leave.
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->OnCarReferentCurrentChange -=
      engine::Event<CarReferent*,
                    CarReferent*>::Handler::Of<&GM_Camera::OnCarReferentCurrentChange>(this);
  actions->OnNosStateChange -=
      engine::Event<ENosState, ENosState>::Handler::Of<&GM_Camera::OnNosStateChange>(this);
}

// ---- helpers

void GM_Camera::SetSpeedEffectActive(bool active) {
  if (objSpeedEffect) objSpeedEffect->SetActive(active);
}
