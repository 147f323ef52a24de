#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    s.hasParticles_ = false;
    s.lingering_ = 0.0;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return playing_ || hasParticles_;
  for (const ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) {
    if (system->playing_ || system->hasParticles_) return true;
  }
  return false;
}

void ParticleSystem::PlaySelf() {
  if (playing_) return;
  playing_ = true;
  hasParticles_ = true;
  time_ = 0.0;
  lingering_ = 0.0;
  ++playCount_;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  if (playing_) {
    playing_ = false;
    lingering_ = startLifetime_;
  }
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
    hasParticles_ = false;
    lingering_ = 0.0;
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
  time_ = 0.0;
}

void ParticleSystem::Update() {
  const double dt = useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (playing_) {
    time_ += dt;
    if (time_ < duration_) return;
    if (loop_ && duration_ > 0.0f) {
      time_ = std::fmod(time_, duration_);
      return;
    }
    time_ = duration_;
    StopSelf(ParticleSystemStopBehavior::StopEmitting);
    return;
  }
  if (hasParticles_) {
    lingering_ -= dt;
    if (lingering_ <= 0.0) {
      lingering_ = 0.0;
      hasParticles_ = false;
    }
  }
}

}  // namespace engine
