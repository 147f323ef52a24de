/*
 * Runs the base fill, then finds or adds the rigidbody on the root.
 */
#include "gameplay/vehicles/CarReferent_Prometheus.h"

#include "drivemodels/WheelCarDriveModel.h"
#include "engine/physics/Rigidbody.h"

void CarReferent_Prometheus::TryFillReferences() {
  CarReferent::TryFillReferences();
  rb = TryFillComponent<engine::Rigidbody>(*gameObject());
}
