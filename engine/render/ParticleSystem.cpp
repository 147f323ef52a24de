/*
 * Runs a particle effect as a small state machine with no actual particles: emitting, then
 * lingering while the last particles live out, then dead. Play, Stop and Clear reach the chosen
 * systems through ForEach, which walks the object tree, while Update moves each system's own clock
 * and ends its phases. PlaySelf and StopSelf make the state changes for callers, enabling and
 * disabling alike.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Visits the systems on `object` and its descendants, inactive ones included, in the order
// GetComponentsInChildren lists them, without collecting them (a play on a flag frame allocates
// nothing). Stops early when `visit` returns true; returns whether it did.
template <class Visit>
bool VisitSystems(GameObject& object, Visit& visit) {
  // The object's own systems come before its children's, depth first.
  for (size_t i = 0; i < object.componentCount(); ++i) {
    if (auto* system = dynamic_cast<ParticleSystem*>(object.componentAt(i))) {
      if (visit(*system)) return true;
    }
  }
  const Transform* transform = object.transform();
  for (int i = 0; i < transform->childCount(); ++i) {
    if (VisitSystems(*transform->GetChild(i)->gameObject(), visit)) return true;
  }
  return false;
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  auto visit = [&action](ParticleSystem& system) {
    action(system);
    // Returning false keeps the walk going, so the action reaches every system.
    return false;
  };
  VisitSystems(*gameObject(), visit);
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
  auto alive = [](const ParticleSystem& system) { return system.playing_ || system.hasParticles_; };
  return VisitSystems(*gameObject(), alive);
}

void ParticleSystem::PlaySelf() {
  // A system that is already playing keeps its time and its play count.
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
    // Set only on the change from playing to stopped, so a second Stop does not prolong the
    // particles' remaining life.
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
    // The duration test keeps fmod from dividing by zero; a looping system with no duration stops
    // instead.
    if (loop_ && duration_ > 0.0f) {
      // Carries the overshoot into the next cycle: with a duration of 5, a time of 5.25 becomes
      // 0.25.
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
