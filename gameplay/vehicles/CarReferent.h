#pragma once
// The reference hub on the car's root: the parts of the car that the game reaches. One subclass
// per drive model adds that model's parts.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/data/GameEnums.h"
#include "game/data/ShopItemStaticData.h"
#include "gameplay/vehicles/PlayerTag.h"

class Car_WingsController;
class ColliderContacter3D;
class Car_Controller;

class CarReferent : public engine::Behaviour {
 public:
  ECarPack eCarPack = ECarPack::Kart;
  ShopItemStaticData shopItemStaticData;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<Car_WingsController> wingsController;
  engine::Ref<engine::Animator> animWingLeft;
  engine::Ref<engine::Animator> animWingRight;
  engine::Ref<engine::Collider> colTrigger;
  engine::Ref<ColliderContacter3D> colliderTrigger;
  engine::Ref<engine::Collider> col;
  engine::Ref<Car_Controller> car_controller;

  // Authoring-time fill of the hub; subclasses call the base first.
  virtual void TryFillReferences();

  // The component of type T on the object, added when there is none.
  template <class T>
  static T* TryFillComponent(engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return found;
    return object.AddComponent<T>();
  }
};
