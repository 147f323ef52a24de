#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active switch, a Transform and
// its components in the order they were added. The engine owns every GameObject.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;
class Template;
class ClassInfo;

class GameObject final : public Object {
 public:
  // Creates an active object in the active scene (or under `parent`).
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void set_name(std::string name) override { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Cascades OnEnable / OnDisable down the hierarchy where activeInHierarchy changes.
  void SetActive(bool value);

  Transform* transform() const { return transform_; }
  Scene scene() const;

  // Constructs T, runs `init` (authored values), then Awake and OnEnable at once when the
  // object is active in the hierarchy; otherwise they wait for its first activation.
  template <class T, class Init>
  T* AddComponent(Init&& init);
  template <class T>
  T* AddComponent() {
    return AddComponent<T>([](T&) {});
  }
  // Creates a component of a class found at run time (see ClassRegistry).
  Component* AddComponent(const ClassInfo& info);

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

  size_t componentCount() const { return components_.size(); }
  Component* componentAt(size_t index) const { return components_[index].get(); }

  // The template this object was built from (null for objects built by code).
  const Template* sourceTemplate() const { return sourceTemplate_; }

  // First active object with this name in the loaded scenes.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Runtime;
  friend class SceneRoots;
  friend class Transform;
  friend class Templates;
  explicit GameObject(std::string name);

  Component* Attach(std::unique_ptr<Component> component, uint32_t hooks);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  // Set while a scene or template is still building this tree: nothing wakes until it is done.
  bool constructing_ = false;
  bool destroying_ = false;
  int sceneId_ = 0;
  // Its place in its scene's root list while it is a root (SceneRoots).
  std::uint32_t rootSlot_ = UINT32_MAX;
  Transform* transform_ = nullptr;
  const Template* sourceTemplate_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T, class Init>
T* GameObject::AddComponent(Init&& init) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>();
  T* raw = component.get();
  raw->gameObject_ = this;
  init(*raw);
  Attach(std::move(component), HookMaskOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* match = dynamic_cast<T*>(c.get())) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* match = dynamic_cast<T*>(c.get())) {
      out.push_back(match);
      if (firstOnly) return;
    }
  }
  for (int i = 0; i < transform_->childCount(); ++i) {
    transform_->GetChild(i)->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* match = go->GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (T* match : go->GetComponents<T>()) out.push_back(match);
  }
  return out;
}

// Component forwards to its object.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
  return gameObject_->GetComponentsInParent<T>(includeInactive);
}

// A new active object under `parent`, at `localPosition` in the parent's space.
GameObject* CreateChild(GameObject& parent, std::string name, const Vector3& localPosition = {});

}  // namespace engine
