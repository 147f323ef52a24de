/*
 * Fills the core references from the car's root, adding either controller when it is absent, then
 * passes the root to the player tagging.
 */
#include "gameplay/vehicles/CarReferent.h"

#include "engine/core/Transform.h"
#include "gameplay/vehicles/CarParts.h"
#include "gameplay/vehicles/Car_Controller.h"
#include "gameplay/vehicles/Car_WingsController.h"

void CarReferent::TryFillReferences() {
  engine::GameObject& root = *gameObject();
  wingsController = TryFillComponent<Car_WingsController>(root);
  car_controller = TryFillComponent<Car_Controller>(root);
  car_parts::TagActive(root, kPlayerTag);
}
