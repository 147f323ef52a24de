/*
 * Combines the settings of the groups above an object by walking its parents, starting from
 * neutral values, so an object under no group is fully opaque, interactable and blocks raycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Calls visit on every enabled group from the object up, until a group ignores its parents or
// visit returns false.
template <class Visit>
void WalkGroups(const GameObject& object, Visit visit) {
  for (const Transform* at = object.transform(); at != nullptr; at = at->parent()) {
    const auto* group = at->gameObject()->GetComponent<CanvasGroup>();
    // A disabled group is passed over whole, so its ignoreParentGroups does not end the walk
    // either.
    if (group == nullptr || !group->enabled()) continue;
    if (!visit(*group) || group->ignoreParentGroups) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  WalkGroups(object, [&](const CanvasGroup& group) {
    // Clamped per group, so an alpha of 2 cannot make up for a parent's 0.5.
    alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
    return true;
  });
  return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
  bool interactable = true;
  // The assignment is also the return value: the first group that says false settles the answer
  // and stops the walk.
  WalkGroups(object, [&](const CanvasGroup& group) { return interactable = group.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  WalkGroups(object, [&](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
  return blocks;
}

}  // namespace engine
