/*
 * Runs the base fill, then looks up the compact model's parts without adding missing ones.
 */
#include "gameplay/vehicles/CarReferent_TCCA.h"

#include "drivemodels/CompactCarDriveModel.h"
#include "gameplay/vehicles/CarParts.h"

void CarReferent_TCCA::TryFillReferences() {
  CarReferent::TryFillReferences();
  // Emptied first, so that a repeated fill does not list a collider twice.
  arrCol.clear();
  const engine::GameObject& root = *gameObject();
  for (engine::Collider* collider : car_parts::ActiveComponents<engine::Collider>(root))
    arrCol.emplace_back(collider);
  tccaPlayer = GetComponent<TCCAPlayer>();
  tccaBasicEffects = car_parts::FirstActiveComponent<TCCABasicEffects>(root);
  tccaBody = car_parts::FirstActiveComponent<TCCABody>(root);
}
