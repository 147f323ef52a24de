/*
 * Keeps parameters of all types as doubles in one list searched by name, so the typed setters and
 * getters only convert around Write and Read. Write goes through Use, which creates an unknown
 * parameter, and then records the change. Read neither creates a parameter nor warns, and
 * AddParameter records no change.
 */
#include "engine/render/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace engine {

void Animator::AddParameter(std::string name, AnimatorControllerParameterType type) {
  // A name already present keeps its type and value, even when `type` differs.
  if (Find(name)) return;
  parameters_.push_back({std::move(name), type, 0.0});
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const Parameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// The returned pointer holds only until the next parameter is added, since push_back may move the
// vector's storage.
Animator::Parameter* Animator::Use(std::string_view name, AnimatorControllerParameterType type) {
  for (Parameter& p : parameters_) {
    if (p.name != name) continue;
    if (p.type == type) return &p;
    Debug::LogWarning(Format("Parameter '{0}' does not exist.", name));
    return nullptr;
  }
  parameters_.push_back({std::string(name), type, 0.0});
  return &parameters_.back();
}

double Animator::Read(std::string_view name, AnimatorControllerParameterType type) const {
  const Parameter* p = Find(name);
  // A type mismatch reads like an unknown name: after SetInteger("lap", 3), GetFloat("lap") gives
  // 0 with no warning.
  return p && p->type == type ? p->value : 0.0;
}

void Animator::Write(std::string_view name, AnimatorControllerParameterType type, double value) {
  Parameter* p = Use(name, type);
  if (!p) return;
  p->value = value;
  // Recorded even when the value stays the same, so setting a bool to true twice leaves two
  // entries.
  changes_.push_back({p->name, type, value});
}

void Animator::SetBool(std::string_view name, bool value) {
  Write(name, AnimatorControllerParameterType::Bool, value ? 1.0 : 0.0);
}

bool Animator::GetBool(std::string_view name) const {
  return Read(name, AnimatorControllerParameterType::Bool) != 0.0;
}

void Animator::SetFloat(std::string_view name, float value) {
  Write(name, AnimatorControllerParameterType::Float, value);
}

float Animator::GetFloat(std::string_view name) const {
  return static_cast<float>(Read(name, AnimatorControllerParameterType::Float));
}

void Animator::SetInteger(std::string_view name, int value) {
  Write(name, AnimatorControllerParameterType::Int, static_cast<double>(value));
}

int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(Read(name, AnimatorControllerParameterType::Int));
}

void Animator::SetTrigger(std::string_view name) {
  Write(name, AnimatorControllerParameterType::Trigger, 1.0);
}

void Animator::ResetTrigger(std::string_view name) {
  Write(name, AnimatorControllerParameterType::Trigger, 0.0);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return Read(name, AnimatorControllerParameterType::Trigger) != 0.0;
}

}  // namespace engine
