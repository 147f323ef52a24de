/*
 * Gives components their shorthand for the owning object and for timed work. Identity calls go to
 * gameObject_, which is used unchecked, so the component must be attached first. Routines and
 * delayed calls go to their schedulers with `this` as the owner, which is how the stop and cancel
 * calls name what to end. Delayed calls by name work only after RegisterInvocable() has supplied
 * the function.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::set_name(std::string name) { gameObject_->set_name(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Refused on an inactive object: the routine is dropped unstarted and the caller gets an empty
  // handle.
  if (!gameObject_->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() +
                    "' is inactive!");
    return {};
  }
  return Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Routines().Stop(handle); }
void Component::StopAllRoutines() { Routines().StopAll(this); }

void Component::RegisterInvocable(std::string name, std::function<void()> method) {
  // A name is held once. Registering it again replaces the function, so a derived class can
  // override what its base registered under that name.
  for (auto& [registered, call] : invocables_) {
    if (registered == name) {
      call = std::move(method);
      return;
    }
  }
  invocables_.emplace_back(std::move(name), std::move(method));
}

void Component::Invoke(const std::string& methodName, float delaySeconds) {
  // The match is exact, including case. A name that isn't registered is logged and schedules
  // nothing.
  for (auto& [registered, call] : invocables_) {
    if (registered == methodName) {
      Invokes().Invoke(this, methodName, call, delaySeconds);
      return;
    }
  }
  // typeid on the dereferenced object gives its run-time class, so the message names the derived
  // component.
  Debug::LogError("Trying to Invoke method: " + TypeNameOf(typeid(*this)).shortName + "." +
                  methodName + " couldn't be called.");
}

void Component::InvokeRepeating(const std::string& methodName, float delaySeconds,
                                float repeatRate) {
  for (auto& [registered, call] : invocables_) {
    if (registered == methodName) {
      Invokes().InvokeRepeating(this, methodName, call, delaySeconds, repeatRate);
      return;
    }
  }
  Debug::LogError("Trying to Invoke method: " + TypeNameOf(typeid(*this)).shortName + "." +
                  methodName + " couldn't be called.");
}

void Component::CancelInvoke() { Invokes().CancelInvoke(this); }
void Component::CancelInvoke(const std::string& methodName) {
  Invokes().CancelInvoke(this, methodName);
}
bool Component::IsInvoking() const { return Invokes().IsInvoking(this); }
bool Component::IsInvoking(const std::string& methodName) const {
  return Invokes().IsInvoking(this, methodName);
}

// Passed to the runtime instead of being set here, so enabling has a single path.
void Behaviour::set_enabled(bool value) { Runtime::Get().SetEnabled(this, value); }

}  // namespace engine
