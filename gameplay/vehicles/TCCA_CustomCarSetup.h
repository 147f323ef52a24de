#pragma once
// An authoring tool for compact-model cars: Setup gives its object the compact model's car hub.
// Nothing calls it while the game runs.

#include "engine/core/Component.h"

class TCCA_CustomCarSetup : public engine::Behaviour {
 public:
  // Adds a CarReferent_TCCA to this object.
  void Setup();
};
