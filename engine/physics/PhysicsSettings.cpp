/*
 * Holds the single settings object, created on first use, and keeps the layer table symmetric.
 */
#include "engine/physics/PhysicsSettings.h"

namespace engine {

PhysicsSettings& PhysicsSettings::Get() {
  static PhysicsSettings settings;
  return settings;
}

void PhysicsSettings::Reset() { *this = PhysicsSettings(); }

void PhysicsSettings::SetIgnored(int a, int b, bool ignore) {
  const uint32_t bitB = 1u << b, bitA = 1u << a;
  auto& rowA = ignored_[static_cast<size_t>(a)];
  auto& rowB = ignored_[static_cast<size_t>(b)];
  if (ignore) {
    // Both rows change together, so LayersCollide(2, 5) and LayersCollide(5, 2) agree.
    rowA |= bitB;
    rowB |= bitA;
  } else {
    rowA &= ~bitB;
    rowB &= ~bitA;
  }
}

}  // namespace engine
