/*
 * Connects the button on the same object to the derived cheat's Run. Each click first asks
 * DeveloperTool::Allowed, passing the cheat's name, and Run is called only if it agrees.
 */
#include "game/ui/UIElement_CheatButton.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/ui/DeveloperTool.h"

void UIElement_CheatButton::OnClickBtn() {
  if (DeveloperTool::Allowed(std::string(CheatName()) + " -> OnClickBtn")) Run();
}

void UIElement_CheatButton::Awake() {
  _btn = GetComponent<engine::Button>();
  if (engine::Button* button = _btn.Get()) {
    button->onClick += engine::Event<>::Handler::Of<&UIElement_CheatButton::OnClickBtn>(this);
  } else {
    engine::Debug::LogError(std::string(CheatName()) + " -> Awake -> no button on " +
                            gameObject()->name());
  }
}
