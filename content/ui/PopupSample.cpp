/*
 * Ties the close button's subscription to the component's life, added in Awake and removed in
 * OnDestroy. Closing takes two steps: Close runs first, and its callback then asks the registry to
 * close the popup.
 */
#include "content/ui/PopupSample.h"

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/ui/GM_UI.h"

namespace content {

void PopupSample::Awake() {
  if (engine::Button* button = _btnClose.Get()) {
    button->onClick += engine::Event<>::Handler::Of<&PopupSample::OnClickClose>(this);
  }
}

void PopupSample::OnEnable() { Open(); }

void PopupSample::OnDestroy() {
  BaseGUI_ScaleAnim::OnDestroy();
  if (engine::Button* button = _btnClose.Get()) {
    button->onClick -= engine::Event<>::Handler::Of<&PopupSample::OnClickClose>(this);
  }
}

void PopupSample::OnClickClose() {
  // Captures nothing and finds the registry when run.
  Close([] {
    if (GM_UI* ui = GM::Instant()->ui.Get()) {
      ui->CloseUI<PopupSample>();
    } else {
      engine::Debug::LogError("PopupSample -> the game manager has no screen registry");
    }
  });
}

}  // namespace content
