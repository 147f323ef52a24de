/*
 * Pointer clicks and clicks from code share one path, which checks interactability at that moment
 * before raising onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::IsInteractable(*gameObject());
}

void Button::OnPointerClick(PointerEventData& /*data*/) { OnPointerClick(); }

void Button::OnPointerClick() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
