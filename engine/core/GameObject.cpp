/*
 * Builds a game object around its Transform, attaches components and looks objects up by name or
 * tag. Creation, activation and searches go through the shared Runtime, while the object keeps its
 * own data. Both ways of adding a component end in Attach, which takes ownership before Runtime
 * hears of the component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Runtime::Get().CreateGameObject(std::move(name), parent);
}

GameObject* CreateChild(GameObject& parent, std::string name, const Vector3& localPosition) {
  GameObject* child = GameObject::Create(std::move(name), parent.transform());
  child->transform()->set_localPosition(localPosition);
  return child;
}

// The Transform is wired up here instead of through Attach, so no OnComponentAttached call is made
// for it. It becomes component 0, owned by components_; transform_ is a plain pointer to the same
// instance.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform->hooks_ = 0;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError(
        "A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool value) { Runtime::Get().SetActive(this, value); }

Scene GameObject::scene() const { return Scene(sceneId_); }

Component* GameObject::Attach(std::unique_ptr<Component> component, uint32_t hooks) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->hooks_ = hooks;
  components_.push_back(std::move(component));
  // An object that is being destroyed still takes ownership, but Runtime is not told about the
  // newcomer.
  if (!destroying_) Runtime::Get().OnComponentAttached(raw);
  return raw;
}

Component* GameObject::AddComponent(const ClassInfo& info) {
  std::unique_ptr<Component> component = info.Create<Component>();
  if (!component) {
    Debug::LogError("AddComponent: " + info.name().full + " is not a component");
    return nullptr;
  }
  // The concrete type is known only at run time, so HookMaskOf cannot be applied and kHookAll is
  // passed instead.
  return Attach(std::move(component), kHookAll);
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  Runtime::Get().ForEachObject(
      [&](GameObject* go) {
        // Once a match is recorded the callback returns false to end the walk, so a later namesake
        // cannot replace it.
        if (go->name_ == name) found = go;
        return found == nullptr;
      },
      false);
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  Runtime::Get().ForEachObject(
      [&](GameObject* go) {
        if (go->tag_ == tag) found = go;
        return found == nullptr;
      },
      false);
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  Runtime::Get().ForEachObject(
      [&](GameObject* go) {
        if (go->tag_ == tag) found.push_back(go);
        return true;
      },
      false);
  return found;
}

}  // namespace engine
