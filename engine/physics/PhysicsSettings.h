#pragma once
// Process-wide physics settings: gravity, whether queries see triggers, and which layers
// collide. Internal; the public face is Physics.

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  static PhysicsSettings& Get();
  // Back to the defaults: gravity down at 9.81, queries hit triggers, every layer collides.
  void Reset();

  Vector3 gravity = kDefaultGravity;
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = false;

  static bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
  bool LayersCollide(int a, int b) const {
    return ((ignored_[static_cast<size_t>(a)] >> b) & 1u) == 0;
  }
  void SetIgnored(int a, int b, bool ignore);

 private:
  std::array<uint32_t, kLayerCount> ignored_{};
};

}  // namespace engine
