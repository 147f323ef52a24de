#pragma once
// Button: a UI widget that raises onClick when it is clicked while interactable and active.
// Only what buttons need so far: pointer clicks arrive through OnPointerClick.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Button : public Behaviour {
 public:
  Event<> onClick;
  bool interactable = true;

  // A click landing on the button; ignored unless it is interactable, enabled and active.
  void OnPointerClick() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
  }
};

}  // namespace engine
