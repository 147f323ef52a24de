#pragma once
// Animator: the parameters an animation controller is driven by (bool, float, int and trigger),
// kept headless. Parameters may be declared up front (AddParameter, as a controller would) or
// come into being on first use; using a name as another type than it has is logged as a warning
// and ignored, as the real animator does. A trigger stays set until ResetTrigger, since no state
// machine consumes it here. Every accepted change is recorded in order for tests.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

class Animator : public Behaviour {
 public:
  // One accepted change: the parameter, its type and the value set (bools and triggers as 1 or
  // 0; a ResetTrigger records 0).
  struct Change {
    std::string name;
    AnimatorControllerParameterType type;
    double value;
  };

  void AddParameter(std::string name, AnimatorControllerParameterType type);
  bool HasParameter(std::string_view name) const;
  int parameterCount() const { return static_cast<int>(parameters_.size()); }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  const std::vector<Change>& changes() const { return changes_; }
  void ClearChanges() { changes_.clear(); }

 private:
  struct Parameter {
    std::string name;
    AnimatorControllerParameterType type;
    double value = 0.0;  // wide enough for every int
  };

  const Parameter* Find(std::string_view name) const;
  // The parameter, created when unknown; null (with the warning) when it has another type.
  Parameter* Use(std::string_view name, AnimatorControllerParameterType type);
  double Read(std::string_view name, AnimatorControllerParameterType type) const;
  void Write(std::string_view name, AnimatorControllerParameterType type, double value);

  std::vector<Parameter> parameters_;
  std::vector<Change> changes_;
};

}  // namespace engine
