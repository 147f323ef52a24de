#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Closer than this, a look-at target gives no direction.
constexpr float kMinLookDistance = 1e-5f;

// The enabled virtual cameras in the order they were enabled: joined on enable, left on
// disable (which destruction and deactivation run first).
std::vector<VirtualCamera*>& Enabled() {
  static std::vector<VirtualCamera*>* const cameras = new std::vector<VirtualCamera*>();
  return *cameras;
}

// A wobble in [-1, 1]: two sines of unrelated frequencies, a different phase per axis.
float Wobble(float t, float phase) {
  constexpr float kTwoPi = 2.0f * Mathf::PI;
  return 0.6f * std::sin(kTwoPi * t + phase) + 0.4f * std::sin(kTwoPi * 2.37f * t + 2.1f * phase);
}

}  // namespace

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  // On equal priorities the later in the list, the more recently enabled, wins.
  for (VirtualCamera* camera : Enabled()) {
    if (!best || camera->Priority >= best->Priority) best = camera;
  }
  return best;
}

CameraState VirtualCamera::UpdateState() {
  Transform* self = transform();
  Vector3 position = self->position();
  Quaternion rotation = self->rotation();
  if (Transform* follow = Follow.Get()) {
    position = follow->position() + follow->rotation() * followOffset;
  }
  if (Transform* target = LookAt.Get()) {
    const Vector3 direction = target->position() - position;
    if (direction.sqrMagnitude() > kMinLookDistance * kMinLookDistance) {
      rotation = Quaternion::LookRotation(direction, Vector3::up());
    }
  }
  self->SetPositionAndRotation(position, rotation);
  return {position + Shake(rotation), rotation, fieldOfView};
}

Vector3 VirtualCamera::Shake(const Quaternion& rotation) const {
  if (noiseAmplitude == 0.0f) return Vector3::zero();
  const float t = Time::time() * noiseFrequency;
  const Vector3 local{Wobble(t, 0.0f), Wobble(t, 1.3f), Wobble(t, 2.9f)};
  // Each axis stays within the amplitude; the whole offset within it too.
  return rotation * (local * (noiseAmplitude / std::sqrt(3.0f)));
}

void VirtualCamera::OnEnable() { Enabled().push_back(this); }

void VirtualCamera::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
