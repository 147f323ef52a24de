#pragma once
// Finding and calling a pointer event's handler: the first enabled component implementing
// Handler on the object, else on its nearest parent that has one.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ExecuteEvents {

// The object whose component handles the event, starting at start; nullptr when none does.
template <class Handler>
GameObject* FindHandlerObject(GameObject* start) {
  for (Transform* at = start != nullptr ? start->transform() : nullptr; at != nullptr;
       at = at->parent()) {
    GameObject* object = at->gameObject();
    for (size_t i = 0; i < object->componentCount(); ++i) {
      Component* component = object->componentAt(i);
      if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component) != nullptr) {
        return object;
      }
    }
  }
  return nullptr;
}

// Calls call(handler) on every enabled Handler component of the handling object; returns it.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
  GameObject* object = FindHandlerObject<Handler>(start);
  if (object == nullptr) return nullptr;
  for (size_t i = 0; i < object->componentCount(); ++i) {
    Component* component = object->componentAt(i);
    if (!component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) call(*handler);
  }
  return object;
}

}  // namespace engine::ExecuteEvents
