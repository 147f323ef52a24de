/*
 * Keeps named factories in a registry and builds object trees from them. The Instantiate overloads
 * all lead to Templates::Build, which creates the root, records its template on it and runs the
 * factory between BeginConstruction and EndConstruction. Copying a live object follows that
 * recorded template back to the same path, so the factory runs again and the object's current
 * state is not read, apart from its pose in the overload that takes none.
 */
#include "engine/core/Template.h"

#include <deque>

#include "engine/core/Debug.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// "ui/Button" gives "Button"; a name without a slash is returned whole, and one ending in a slash
// gives an empty string.
std::string LastSegment(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Templates never move once registered, so pointers to them stay valid.
std::deque<Template>& Registry() {
  static std::deque<Template> templates;
  return templates;
}

}  // namespace

GameObject* Templates::Build(const Template& source, Transform* parent, const Vector3* position,
                             const Quaternion* rotation) {
  Runtime& runtime = Runtime::Get();
  GameObject* root = runtime.CreateGameObject(source.rootName() + "(Clone)", parent);
  root->sourceTemplate_ = &source;
  runtime.BeginConstruction(root);
  // The factory can destroy the root it is given, so the Ref is tested before the raw pointer is
  // used again.
  Ref<GameObject> alive(root);
  Guarded([&] { source.factory()(*root); });
  if (!alive) return nullptr;
  // A null pointer keeps what the factory set. A given pose is applied after the factory ran, so
  // it overrides the factory's own.
  if (position) root->transform()->set_position(*position);
  if (rotation) root->transform()->set_rotation(*rotation);
  runtime.EndConstruction(root);
  return alive.Get();
}

Template::Template(std::string name, Factory factory)
    : name_(std::move(name)), rootName_(LastSegment(name_)), factory_(std::move(factory)) {}

const Template* Templates::Register(std::string name, Template::Factory factory) {
  for (Template& existing : Registry()) {
    if (existing.name() == name) {
      // Assigning in place keeps the address, so pointers returned earlier, and objects that
      // remember this template, use the new factory from now on.
      existing = Template(std::move(name), std::move(factory));
      return &existing;
    }
  }
  Registry().emplace_back(std::move(name), std::move(factory));
  return &Registry().back();
}

const Template* Templates::Find(std::string_view name) {
  for (const Template& existing : Registry()) {
    if (existing.name() == name) return &existing;
  }
  return nullptr;
}

GameObject* Instantiate(const Template& source, Transform* parent) {
  return Templates::Build(source, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Templates::Build(source, parent, &position, &rotation);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  const Transform* pose = original.transform();
  // The original's parent is not taken over: with the default argument the copy gets a null
  // parent, but still the original's world position and rotation.
  return Instantiate(original, pose->position(), pose->rotation(), parent);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  if (!original.sourceTemplate()) {
    Debug::LogError("Instantiate: '" + original.name() +
                    "' was not built from a template and cannot be copied");
    return nullptr;
  }
  return Templates::Build(*original.sourceTemplate(), parent, &position, &rotation);
}

}  // namespace engine
