#pragma once
// A small imported car model for the car set-up tool's tests, in the tool's fixed layout, with
// wheels and wings built from templates of their own (so they can be copied).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace kart::testing::car_model {

using engine::GameObject;
using engine::Vector3;

inline constexpr const char* kWheelTemplate = "Tests/ModelWheel";
inline constexpr const char* kWingTemplate = "Tests/ModelWing";

inline GameObject* Child(GameObject* parent, const std::string& name, const Vector3& at = {}) {
  GameObject* child = GameObject::Create(name, parent->transform());
  child->transform()->set_localPosition(at);
  return child;
}

inline void AddMesh(GameObject* part, const std::string& name) {
  part->AddComponent<engine::MeshFilter>(
      [&](engine::MeshFilter& f) { f.set_sharedMesh(std::make_shared<engine::Mesh>(name)); });
  part->AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
    r.set_sharedMaterials({std::make_shared<engine::Material>(name + "Paint", nullptr),
                           std::make_shared<engine::Material>(name + "Trim", nullptr)});
  });
}

// A wheel mesh; a wing with its animator and a flap that is switched off.
inline void RegisterCarModelPartTemplates() {
  engine::Templates::Register(kWheelTemplate, [](GameObject& root) { AddMesh(&root, "Tyre"); });
  engine::Templates::Register(kWingTemplate, [](GameObject& root) {
    root.AddComponent<engine::Animator>();
    Child(&root, "Flap")->SetActive(false);
  });
}

inline GameObject* Part(const char* templateName, GameObject* parent, const std::string& name,
                        const Vector3& at) {
  GameObject* part =
      engine::Instantiate(*engine::Templates::Find(templateName), parent->transform());
  part->set_name(name);
  part->transform()->set_localPosition(at);
  return part;
}

// The imported model, in the fixed layout: 0 the model, 1 a body part, 2 to 5 the wheels
// (back left, back right, front left, front right), 6 a second body part, 7 the left wing (8
// its flap), 9 the right wing (10 its flap).
struct ImportedCarModel {
  GameObject* root = nullptr;
  std::vector<GameObject*> bodies;
  GameObject* wheels[4] = {};  // FL, FR, BL, BR: the tool's order
  GameObject* wings[2] = {};
};

inline ImportedCarModel BuildImportedCarModel(const engine::Vector3& at, float scale) {
  ImportedCarModel m;
  m.root = GameObject::Create("Buggy");
  m.root->transform()->set_position(at);
  m.root->transform()->set_localScale({scale, scale, scale});
  GameObject* chassis = Child(m.root, "Chassis", {0, 0.3f, 0});
  AddMesh(chassis, "Chassis");
  m.wheels[2] = Part(kWheelTemplate, m.root, "WheelBL", {-0.6f, 0.25f, -0.8f});
  m.wheels[3] = Part(kWheelTemplate, m.root, "WheelBR", {0.6f, 0.25f, -0.8f});
  m.wheels[0] = Part(kWheelTemplate, m.root, "WheelFL", {-0.6f, 0.25f, 0.8f});
  m.wheels[1] = Part(kWheelTemplate, m.root, "WheelFR", {0.6f, 0.25f, 0.8f});
  GameObject* cabin = Child(m.root, "Cabin", {0, 0.6f, -0.2f});
  AddMesh(cabin, "Cabin");
  m.wings[0] = Part(kWingTemplate, m.root, "WingL", {-0.7f, 0.5f, -0.3f});
  m.wings[1] = Part(kWingTemplate, m.root, "WingR", {0.7f, 0.5f, -0.3f});
  m.bodies = {chassis, cabin};
  return m;
}

}  // namespace kart::testing::car_model
