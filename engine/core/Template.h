#pragma once
// Templates: named factories that build an object tree. Instantiate runs one; an object built
// from a template remembers it, so a live object can be instantiated again from its template.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Template {
 public:
  // The factory fills the given root (named after the template); it may add children.
  using Factory = std::function<void(GameObject& root)>;

  Template(std::string name, Factory factory);
  const std::string& name() const { return name_; }
  // The root's name: the last segment of the template name.
  const std::string& rootName() const { return rootName_; }
  const Factory& factory() const { return factory_; }

 private:
  std::string name_;
  std::string rootName_;
  Factory factory_;
};

class Templates {
 public:
  // Registers (or replaces) a template by name; the returned pointer stays valid.
  static const Template* Register(std::string name, Template::Factory factory);
  static const Template* Find(std::string_view name);
  // Runs the factory on a new root; its objects wake only once the whole tree is built.
  static GameObject* Build(const Template& source, Transform* parent, const Vector3* position,
                           const Quaternion* rotation);
};

// Builds the template's tree under `parent` (world pose given, or the template's own).
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// A fresh copy of a live object, built from the same template at the live object's pose;
// values changed at run time are not carried over. Objects built by code have no template:
// that is logged and null is returned.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// The same for a component: the copy's component of the same type and position.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original,
                                                        Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*original.gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, const Vector3& position,
                                                        const Quaternion& rotation,
                                                        Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*original.gameObject(), position, rotation, parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine
