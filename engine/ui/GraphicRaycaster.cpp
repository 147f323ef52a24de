#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* GraphicRaycaster::Raycast(const Vector2& position) const {
  Graphic* top = nullptr;
  Walk(*transform(), position, CanvasGroup::BlocksRaycasts(*gameObject()), top);
  return top;
}

// blocks: whether the groups above let this object block raycasts (the canvas's own groups are
// counted by the caller).
void GraphicRaycaster::Walk(const Transform& at, const Vector2& position, bool blocks,
                            Graphic*& top) const {
  const GameObject& object = *at.gameObject();
  if (!object.activeInHierarchy()) return;
  const auto* group = object.GetComponent<CanvasGroup>();
  if (group != nullptr && group->enabled() && &at != transform()) {
    blocks = group->blocksRaycasts && (blocks || group->ignoreParentGroups);
  }
  auto* graphic = object.GetComponent<Graphic>();
  if (blocks && graphic != nullptr && graphic->isActiveAndEnabled() && graphic->raycastTarget &&
      graphic->rect().Contains(position)) {
    top = graphic;
  }
  for (int i = 0; i < at.childCount(); ++i) Walk(*at.GetChild(i), position, blocks, top);
}

}  // namespace engine
