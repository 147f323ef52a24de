/*
 * Extends the base fill with the kart's own components, each found on the root or added there, so
 * a second run reuses what the first one made.
 */
#include "gameplay/vehicles/CarReferent_Kart.h"

#include <string_view>

#include "drivemodels/KartAnimation.h"
#include "drivemodels/KartDriveModel.h"
#include "drivemodels/MobileInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/vehicles/CarParts.h"
#include "gameplay/vehicles/Car_MobieInput.h"

void CarReferent_Kart::TryFillReferences() {
  CarReferent::TryFillReferences();
  engine::GameObject& root = *gameObject();
  car_mobieInput = TryFillComponent<Car_MobieInput>(root);
  rb = TryFillComponent<engine::Rigidbody>(root);
  kartDriveModel = TryFillComponent<KartDriveModel>(root);
  kartAnimation = TryFillComponent<KartAnimation>(root);
  keyboardInput = TryFillComponent<KeyboardInput>(root);
  mobileInput = TryFillComponent<MobileInput>(root);
  // Cleared first, so a kart without a matching box ends with null instead of an earlier pick; the
  // first collider with the name wins.
  colTrigger = nullptr;
  for (engine::Collider* collider : car_parts::ActiveComponents<engine::Collider>(root)) {
    if (collider->gameObject()->name() == std::string_view(kTriggerBoxName)) {
      colTrigger = collider;
      break;
    }
  }
}
