#pragma once
// CanvasGroup: alpha, interactable and blocksRaycasts for a whole subtree. Each is inherited:
// an element's alpha is the product of the enabled groups above it (itself included), and it is
// interactable / blocks raycasts only if every such group is. A group with ignoreParentGroups
// ends the walk upwards.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the groups on the object and its parents give it.
  static float EffectiveAlpha(const GameObject& object);
  static bool IsInteractable(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace engine
