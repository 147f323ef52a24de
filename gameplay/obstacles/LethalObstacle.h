#pragma once
// A lethal trigger: the player's collider entering it dies, reported as a death box reports it.
// No debounce: every entry is a death.

#include "engine/core/Component.h"

namespace k3stor {

class LethalObstacle : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace k3stor
