#pragma once
// Object lifetime and lookup: destroy (at the end of the frame or at once), keep across scene
// loads, and find components by type in the loaded scenes.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Takes effect at the end of the frame, or `delay` seconds of game time later.
void Destroy(Object* object, float delay = 0);
template <class T>
void Destroy(const Ref<T>& target, float delay = 0) {
  if (T* live = target.Get()) Destroy(static_cast<Object*>(live), delay);
}
void DestroyImmediate(Object* object);
template <class T>
void DestroyImmediate(const Ref<T>& target) {
  if (T* live = target.Get()) DestroyImmediate(static_cast<Object*>(live));
}

// Moves a root object (or the object of a component) to the persistent scene.
void DontDestroyOnLoad(Object* object);

// Every object in hierarchy order over the loaded scenes in load order, the persistent scene
// last, until `visit` returns false; inactive objects (and what is below them) only if asked.
void ForEachLoadedObject(const std::function<bool(GameObject*)>& visit, bool includeInactive);

// First component of type T on an active object: loaded scenes in load order (the persistent
// scene last), objects in hierarchy order.
template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  ForEachLoadedObject(
      [&](GameObject* go) {
        found = go->GetComponent<T>();
        return found == nullptr;
      },
      false);
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  ForEachLoadedObject(
      [&](GameObject* go) {
        for (T* c : go->GetComponents<T>()) out.push_back(c);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace engine
