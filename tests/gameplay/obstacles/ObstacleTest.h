#pragma once
// Fixture of the obstacle suites: the world runtime's game manager and hub (deaths counted), and
// a player car made of a real physical body, so obstacles meet it through the physics engine.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/gameplay/world/WorldRuntimeTest.h"

namespace kart::testing {

class ObstacleTest : public WorldRuntimeTest {
 protected:
  // A 1 m box on a dynamic body, tagged "Player".
  static engine::Rigidbody* PhysicsCar(const engine::Vector3& at, const std::string& tag = "Player") {
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->set_tag(tag);
    car->transform()->set_position(at);
    car->AddComponent<engine::BoxCollider>();
    return car->AddComponent<engine::Rigidbody>();
  }

  // A box collider (a trigger when asked) at `at`.
  static engine::GameObject* Block(const char* name, const engine::Vector3& at,
                                   const engine::Vector3& size, bool trigger = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position(at);
    go->AddComponent<engine::BoxCollider>([&](engine::BoxCollider& c) {
      c.set_isTrigger(trigger);
      c.set_size(size);
    });
    return go;
  }
};

}  // namespace kart::testing
