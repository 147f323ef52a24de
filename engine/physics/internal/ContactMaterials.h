#pragma once
// The colliders' physics materials in Bullet's contacts: objects carrying a collider with a
// material ask Bullet for the custom-material call, which sets each new or refreshed contact
// point's friction and restitution from the two colliders it touches (compound children
// included). Internal to engine/physics.

#include <span>

namespace engine {

struct ColliderRecord;

class ContactMaterials {
 public:
  // Installs Bullet's contact-added call (once; the call is a process-wide hook).
  static void Install();
  // Bullet's collision flags for an object that carries `colliders`, from `flags`.
  static int FlagsFor(std::span<ColliderRecord* const> colliders, int flags);
};

}  // namespace engine
