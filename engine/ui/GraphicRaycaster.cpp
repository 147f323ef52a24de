#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* GraphicRaycaster::Raycast(const Vector2& position) const {
  Graphic* top = nullptr;
  Walk(*transform(), position, top);
  return top;
}

void GraphicRaycaster::Walk(const Transform& at, const Vector2& position, Graphic*& top) {
  const GameObject& object = *at.gameObject();
  if (!object.activeInHierarchy()) return;
  const auto* group = object.GetComponent<CanvasGroup>();
  if (group != nullptr && group->enabled() && !group->blocksRaycasts) return;
  auto* graphic = object.GetComponent<Graphic>();
  if (graphic != nullptr && graphic->isActiveAndEnabled() && graphic->raycastTarget &&
      graphic->rect().Contains(position)) {
    top = graphic;
  }
  for (int i = 0; i < at.childCount(); ++i) Walk(*at.GetChild(i), position, top);
}

}  // namespace engine
