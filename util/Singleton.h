#pragma once
// Scene components that exist once per concrete type, reached through Instance(): the live
// component, else the first active one in the loaded scenes, else one created on a new object.

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Plugins::Kovrin::Scripts::Singleton {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  // true: the object goes with its scene; false: it survives scene loads.
  bool IsDestroyOnLoad = true;

  // Never null.
  static T* Instance() {
    if (T* live = _instance.Get()) return live;
    _instance = engine::FindObjectOfType<T>();
    if (!_instance) {
      engine::GameObject* go =
          engine::GameObject::Create(engine::TypeNameOf<T>().shortName + "_AutoCreated");
      engine::Debug::LogWarning("Auto_create Singleton");
      _instance = go->AddComponent<T>();
    }
    return _instance.Get();
  }

  // The held instance without searching: may be empty or a destroyed component.
  static engine::Ref<T> Current() { return _instance; }
  static bool HasInstance() { return static_cast<bool>(_instance); }
  static T* TryGetInstance() { return _instance.Get(); }

  // Creation hook.
  void Awake() override {
    if (!engine::Application::isPlaying()) return;
    if (!IsDestroyOnLoad) {
      engine::Debug::Log("dont destroy on load " + gameObject()->name());
      engine::DontDestroyOnLoad(gameObject());
    }
    gameObject()->set_name(engine::TypeNameOf(typeid(*this)).shortName);
    // No duplicate check: the component created last is held.
    _instance = dynamic_cast<T*>(this);
  }

  void OnValidate() override {
    gameObject()->set_name(engine::TypeNameOf(typeid(*this)).shortName);
  }

 protected:
  Singleton() = default;

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Plugins::Kovrin::Scripts::Singleton
