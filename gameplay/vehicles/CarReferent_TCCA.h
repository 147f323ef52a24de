#pragma once
// The hub of a compact-model car: its colliders and the compact model's parts.

#include <vector>

#include "gameplay/vehicles/CarReferent.h"

class TCCAPlayer;
class TCCABasicEffects;
class TCCABody;
class TCCAWheel;

class CarReferent_TCCA : public CarReferent {
 public:
  std::vector<engine::Ref<engine::Collider>> arrCol;
  engine::Ref<TCCAPlayer> tccaPlayer;
  engine::Ref<TCCABasicEffects> tccaBasicEffects;
  engine::Ref<TCCABody> tccaBody;
  std::vector<engine::Ref<TCCAWheel>> arrWheel;

  void TryFillReferences() override;
};
