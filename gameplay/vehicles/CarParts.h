#pragma once
// Authoring-time lookups over a car's object tree. A car is filled while its template is being
// built, before anything in it is active, so "active" here means switched on from the car's root
// down, whatever the root's own state.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace car_parts {

// True when `object` and every object between it and `root` are switched on.
inline bool ActiveBelow(const engine::GameObject& root, const engine::GameObject& object) {
  for (const engine::Transform* t = object.transform(); t && t != root.transform();
       t = t->parent()) {
    if (!t->gameObject()->activeSelf()) return false;
  }
  return true;
}

// The T components of `root` and its active children, in hierarchy order.
template <class T>
std::vector<T*> ActiveComponents(const engine::GameObject& root) {
  std::vector<T*> found = root.GetComponentsInChildren<T>(true);
  std::erase_if(found, [&](T* c) { return !ActiveBelow(root, *c->gameObject()); });
  return found;
}

// The first of them, or nullptr.
template <class T>
T* FirstActiveComponent(const engine::GameObject& root) {
  for (T* c : root.GetComponentsInChildren<T>(true)) {
    if (ActiveBelow(root, *c->gameObject())) return c;
  }
  return nullptr;
}

// Tags `root` and every active object below it.
inline void TagActive(engine::GameObject& root, const std::string& tag) {
  root.set_tag(tag);
  for (engine::Transform* part : ActiveComponents<engine::Transform>(root))
    part->gameObject()->set_tag(tag);
}

}  // namespace car_parts
