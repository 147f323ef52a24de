#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic* GraphicRaycaster::Raycast(const Vector2& position) const {
  Graphic* top = nullptr;
  const auto* own = gameObject()->GetComponent<RectTransform>();
  const Canvas* canvas = own != nullptr ? own->canvas() : nullptr;
  if (canvas == nullptr) return nullptr;
  const Walker walker{position, canvas->scaleFactor(), this};
  walker.Walk(*transform(), own->rect(), CanvasGroup::BlocksRaycasts(*gameObject()), top);
  return top;
}

// at's rect is resolved; blocks: whether the groups above let at block raycasts (the canvas's
// own groups are counted by the caller). An object without a RectTransform passes its parent's
// rect on.
void GraphicRaycaster::Walker::Walk(const Transform& at, const Rect& rect, bool blocks,
                                    Graphic*& top) const {
  const GameObject& object = *at.gameObject();
  if (!object.activeInHierarchy()) return;
  const auto* group = object.GetComponent<CanvasGroup>();
  if (group != nullptr && group->enabled() && &at != raycaster->transform()) {
    blocks = group->blocksRaycasts && (blocks || group->ignoreParentGroups);
  }
  auto* graphic = object.GetComponent<Graphic>();
  if (blocks && graphic != nullptr && graphic->isActiveAndEnabled() && graphic->raycastTarget &&
      graphic->rectTransform() != nullptr && rect.Contains(position)) {
    top = graphic;
  }
  for (int i = 0; i < at.childCount(); ++i) {
    const Transform& child = *at.GetChild(i);
    const auto* childRect = child.gameObject()->GetComponent<RectTransform>();
    Walk(child, childRect != nullptr ? childRect->RectIn(rect, scale) : rect, blocks, top);
  }
}

}  // namespace engine
