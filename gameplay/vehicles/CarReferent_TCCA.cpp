#include "gameplay/vehicles/CarReferent_TCCA.h"

#include "drivemodels/CompactCarDriveModel.h"

void CarReferent_TCCA::TryFillReferences() {
  CarReferent::TryFillReferences();
  arrCol.clear();
  for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(false))
    arrCol.emplace_back(collider);
  tccaPlayer = GetComponent<TCCAPlayer>();
  tccaBasicEffects = GetComponentInChildren<TCCABasicEffects>();
  tccaBody = GetComponentInChildren<TCCABody>();
}
