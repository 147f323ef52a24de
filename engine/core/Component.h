#pragma once
// Component: the unit of behaviour attached to a GameObject. The engine calls its hooks; all
// are virtual and empty by default. Behaviour adds the enabled switch.

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Hooks a component type overrides; lets the frame loop skip types with nothing to run.
enum HookBits : uint32_t {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookAll = 0xffffffffu,
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;
  void set_name(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Awake has run and the component is currently enabled on an active object.
  bool isActiveAndEnabled() const { return enabledCalled_; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Routines: stopped when the object is deactivated or the component destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed calls by method name, on scaled time. Methods are registered by name first.
  void RegisterInvocable(std::string name, std::function<void()> method);
  void Invoke(const std::string& methodName, float delaySeconds);
  void InvokeRepeating(const std::string& methodName, float delaySeconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& methodName);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& methodName) const;

  // Per-type execution order within a phase: lower first, then creation order.
  virtual int ExecutionOrder() const { return 0; }

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnValidate() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Behaviours answer their enabled switch; plain components are always enabled.
  virtual bool IsEnabled() const { return true; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Behaviour;

  GameObject* gameObject_ = nullptr;
  uint32_t hooks_ = kHookAll;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool queuedForStart_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> invocables_;
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool IsEnabled() const override { return enabled_; }

 private:
  friend class Runtime;
  bool enabled_ = true;
};

// Which frame hooks T overrides, found at compile time; a hook that T overrides with another
// access level counts as overridden.
template <class T>
constexpr uint32_t HookMaskOf() {
  uint32_t mask = 0;
  if constexpr (!requires {
                  { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
                })
    mask |= kHookFixedUpdate;
  if constexpr (!requires {
                  { &T::Update } -> std::same_as<void (Component::*)()>;
                })
    mask |= kHookUpdate;
  if constexpr (!requires {
                  { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
                })
    mask |= kHookLateUpdate;
  return mask;
}

}  // namespace engine
