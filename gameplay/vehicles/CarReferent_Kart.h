#pragma once
// The hub of a kart: the kart drive model, its wheel animation, its two input sources and the
// car's touch-input adapter.

#include "gameplay/vehicles/CarReferent.h"

class KartDriveModel;
class KartAnimation;
class KeyboardInput;
class MobileInput;
class Car_MobieInput;

class CarReferent_Kart : public CarReferent {
 public:
  // The object name of the kart's trigger box.
  static constexpr const char* kTriggerBoxName = "[Cube] Trigger Box";

  engine::Ref<KartDriveModel> kartDriveModel;
  engine::Ref<KartAnimation> kartAnimation;
  engine::Ref<KeyboardInput> keyboardInput;
  engine::Ref<MobileInput> mobileInput;
  engine::Ref<Car_MobieInput> car_mobieInput;

  void TryFillReferences() override;
};
