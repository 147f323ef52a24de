#pragma once
// Developer widget: the current car's world position as "x, y, z", each truncated toward zero
// to a whole number, refreshed every physics step while the game manager and a car exist.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class UIElement_LogPlayerPos : public engine::Behaviour {
 public:
  // ---- authored

  engine::Ref<engine::Text> _tmpLoger;

  void FixedUpdate() override;
};
