#pragma once
// Button: raises onClick when it is clicked while interactable. onClick's listeners run in the
// order they were added, whether set up with the button or added at run time;
// onClick.Invoke() runs them all directly. A button that is not interactable (itself, or under a
// canvas group that is not) still takes the press, so nothing behind it is clicked, but ignores
// it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Button : public Behaviour, public IPointerClickHandler {
 public:
  Event<> onClick;
  bool interactable = true;

  // Interactable here and in every canvas group above, enabled and active.
  bool IsInteractable() const;
  void OnPointerClick(PointerEventData& data) override;
  // A click from code, as a tap on the button would give.
  void OnPointerClick();
};

}  // namespace engine
