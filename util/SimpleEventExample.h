/*
 * Both triggers publish a copy of the one shared Instance, so a value passed once is sent again by
 * later calls without an argument.
 */
#pragma once
// A sample signal with one 2D value.

#include "engine/math/Vector2.h"
#include "util/DrelEventManager.h"

namespace Kovrin::EventSystem {

struct SimpleEventExample {
  engine::Vector2 valueEventExample;

  static SimpleEventExample Instance;

  static void Trigger() { DrelEventManager::TriggerEvent(Instance); }
  static void Trigger(engine::Vector2 value) {
    Instance.valueEventExample = value;
    DrelEventManager::TriggerEvent(Instance);
  }
};

inline SimpleEventExample SimpleEventExample::Instance{};

}  // namespace Kovrin::EventSystem
