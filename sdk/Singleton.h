#pragma once
// The SDK's scene singleton base, reached through Instant(): the registered instance, else the
// first active component of the type in the loaded scenes, else one created on a new object
// named "Singleton_" and the full type name. The first instance registers itself; a later one
// on another object destroys its own object.

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "sdk/CONSTANT.h"

namespace Brix {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  // Never null.
  static T* Instant() {
    if (T* live = _instant.Get()) return live;
    engine::Debug::LogWarning(std::string(CONSTANT::Prefix) + "==> Singleton doesnt exist!!! <==");
    _instant = engine::FindObjectOfType<T>();
    if (!_instant) {
      engine::GameObject* go = engine::GameObject::Create();
      T* created = go->AddComponent<T>();
      go->set_name("Singleton_" + engine::TypeNameOf<T>().full);
      _instant = created;
      engine::Debug::LogWarning(std::string(CONSTANT::Prefix) + "==> Auto create " +
                                engine::TypeNameOf<T>().shortName + " !!! <==");
    }
    return _instant.Get();
  }
  // The registered instance, or null; never creates one.
  static T* TryGetInstant() { return _instant.Get(); }

  // Creation hook; overrides call this first, then do their own start-up.
  void Awake() override {
    T* registered = _instant.Get();
    if (registered && registered->gameObject()->GetInstanceID() != gameObject()->GetInstanceID()) {
      engine::Destroy(gameObject());
      return;
    }
    _instant = gameObject()->template GetComponent<T>();
  }

 protected:
  Singleton() = default;

  static inline engine::Ref<T> _instant;
};

}  // namespace Brix
